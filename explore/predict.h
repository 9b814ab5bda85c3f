#pragma once

#include <string>
#include <vector>

#include "explore/explore.h"

// Predict, then see: the learner marks the squares of the mask's grid where
// a pass's stencil test will let it draw, then the pass is drawn and every
// square is judged against the model (passKeeps over the square's stencil
// value, never the pass's geometry). The state predicted is the explorer's
// own, set up by the keys, an address, or one of the built-in exercises.

// A built-in exercise: its id, the pass it asks about, and the state it sets
// up from the program's own (flipped cells included, which no address has).
struct Exercise {
    const char* id;
    Pass asked;
    void (*setUp)(ExplorerState& state);
};
const std::vector<Exercise>& exercises();
int exerciseCount();

// The learner's prediction, for one exercise at a time.
struct Prediction {
    bool on = false;
    int exercise = 0;  // 1..exerciseCount(); 0 for the state the learner set up
    Pass asked = Pass::cubes;
    GridBits marks;  // at column * maskGridSize + row
    bool revealed = false;
    // The keyboard's square, shown once an arrow key has moved it.
    int cursorColumn = 0;
    int cursorRow = maskGridSize - 1;
    bool cursorShown = false;
    // The exercise's flipped cells, which a resize would forget.
    GridBits flips;
};
extern Prediction prediction;

// The pass a state's prediction asks about: the one whose test it changes
// from the program's, else the cube pass.
Pass askedPass(const ExplorerState& state);
// The squares right: marked and drawn, or neither.
int rightSquares(const ExplorerState& state, const Prediction& asked);

// `q`: predicting from the explorer's state, or no longer. `]` and `[`: the
// next and previous built-in exercise (from outside one, the first and the
// last). Enter: the reveal.
void startPredicting();
void stopPredicting();
void goToExercise(int number);
void nextExercise();
void previousExercise();
void reveal();
void markSquare(int column, int row);

// While predicting, the keys and the pointer change meaning: each takes what
// is its own and says whether it did (keys.cpp, paint.cpp ask first).
bool predictKey(unsigned char key, bool repeat);
bool predictSpecialKey(int key);
bool predictPointerPressed(int x, int y);
bool predictPointerMoved(int x, int y);
bool predictPointerReleased();

// Whether the pass runs with its colour and depth writes masked: the asked
// pass until the reveal.
bool passHeldBack(Pass pass);
// After a resize, which writes the program's mask: the exercise's flips again.
void predictionResized();

// The caption's sentences while predicting: the exercise, the question, the
// marks' count or the result and the score, in place of what would give the
// answer away; and the title's word ("exercise 3 of 10: predict").
std::vector<Said> predictionSentences(const ExplorerState& state, std::vector<Said> sentences);
std::vector<Said> predictionTitle(const ExplorerState& state, std::vector<Said> words);
std::string exerciseName(const Prediction& asked);
std::string questionSentence(const ExplorerState& state, Pass pass);
std::string marksSentence(const Prediction& asked);
std::string resultSentence(const ExplorerState& state, const Prediction& asked);
std::string scoreSentence();

// The address's word: predict=N for an exercise, a bare predict for the
// state's own; applied before the words after it and started after them all.
bool applyPredictWord(const std::string& name, const std::string& value, bool bare);
void startAskedPrediction();
std::vector<std::string> predictAddress();
extern const char* const predictWord;

// Drawn over the finished frame: the marks, the cursor and, once revealed,
// each square's verdict, as bands inside the squares that leave their edges
// and their middles as the frame drew them.
void drawPrediction();
