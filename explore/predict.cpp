/*
 * Takes one prediction from question to score, with its marks, cursor and reveal flag in the
 * global `prediction`. begin() replaces that record and prints the question, the pointer and key
 * handlers change the marks, and reveal() closes them and prints the result. A handler that
 * returns true has taken the input, and for a press or a move that stops paint.cpp from flipping
 * mask cells. The drag's state and the first-try scores live outside the record, so replacing it
 * leaves them alone.
 */
#include <GL/freeglut_std.h>

#include <string>
#include <vector>

#include "explore/predict.h"
#include "platform/text.h"

// The prediction's course: started from the explorer's state or an
// exercise's, the squares marked by the pointer and the keyboard's cursor,
// then the reveal, which scores the visit's first try of each exercise.

Prediction prediction;

namespace {

// Each built-in exercise's squares right at its first reveal (-1: none yet).
// Only for this visit: nothing is kept.
std::vector<int>& firstTries()
{
    static std::vector<int> tries(exercises().size(), -1);
    return tries;
}

bool dragging = false;
bool dragMarks = false;  // what the drag makes of each square it enters
GridBits dragged;

// The grid square that holds a window pixel's centre, the pixel counted from
// the top-left corner as the pointer gives it; false outside the window.
bool squareUnder(int x, int y, int* column, int* row)
{
    const int width = glutGet(GLUT_WINDOW_WIDTH);
    const int height = glutGet(GLUT_WINDOW_HEIGHT);
    // Within these bounds the divisions below stay in 0..maskGridSize - 1. With a grid of 10 and a
    // window 500 wide, x = 49 gives 99 * 10 / 1000 = 0 and x = 50 gives 101 * 10 / 1000 = 1.
    if (x < 0 || y < 0 || x >= width || y >= height || width <= 0 || height <= 0) {
        return false;
    }
    *column = (2 * x + 1) * maskGridSize / (2 * width);
    *row = (2 * (height - 1 - y) + 1) * maskGridSize / (2 * height);
    return true;
}

// The explorer must already hold the state asked about: the flips and the question are both read
// from it here.
void begin(int exercise, Pass asked)
{
    prediction = Prediction{};
    prediction.on = true;
    prediction.exercise = exercise;
    prediction.asked = asked;
    prediction.flips = explorer.flipped;
    printLine(exerciseName(prediction) + " " + questionSentence(explorer, asked));
}

void dragOver(int x, int y)
{
    int column = 0;
    int row = 0;
    // A square changes once per drag, so crossing it again leaves it as the drag first made it.
    if (!squareUnder(x, y, &column, &row) || dragged[squareIndex(column, row)]) {
        return;
    }
    dragged.set(squareIndex(column, row));
    prediction.marks[squareIndex(column, row)] = dragMarks;
    stateChanged();
    glutPostRedisplay();
}

}  // namespace

Pass askedPass(const ExplorerState& state)
{
    // The square pass is asked about only when its test alone differs; when both differ, the cube
    // pass is.
    const bool square = !programsPassTest(state, Pass::square);
    return square && programsPassTest(state, Pass::cubes) ? Pass::square : Pass::cubes;
}

int rightSquares(const ExplorerState& state, const Prediction& asked)
{
    // The XOR sets the squares where mark and model disagree, and the complement counts the rest.
    // On 100 squares with 30 drawn, marking none still scores 70.
    return static_cast<int>((~(squaresKept(state, asked.asked) ^ asked.marks)).count());
}

void startPredicting()
{
    begin(0, askedPass(explorer));
}

void stopPredicting()
{
    prediction = Prediction{};
    // Otherwise a drag cut short by `q` would go on marking if `q` were pressed again before the
    // release.
    dragging = false;
}

void goToExercise(int number)
{
    // `number` must lie in 1..exerciseCount(): applyPredictWord checks it, and the two functions
    // below wrap it.
    const Exercise& exercise = exercises()[static_cast<std::size_t>(number) - 1];
    // The stencil buffer written again from the exercise's state, whatever
    // the last state left in it.
    askForTheProgramsMask();
    ExplorerState state;
    exercise.setUp(state);
    // Built from a fresh state, so no setting of the learner's carries over; begin() has to
    // follow, as it copies the flips.
    explorer = state;
    begin(number, exercise.asked);
}

void nextExercise()
{
    const int now = prediction.on ? prediction.exercise : 0;
    goToExercise(now % exerciseCount() + 1);
}

void previousExercise()
{
    const int now = prediction.on && prediction.exercise != 0 ? prediction.exercise : 1;
    // Adding the count keeps the remainder from going negative. Of 10 exercises, 3 gives 11 % 10 +
    // 1 = 2, and 1 gives 9 % 10 + 1 = 10.
    goToExercise((now + exerciseCount() - 2) % exerciseCount() + 1);
}

void reveal()
{
    if (!prediction.on || prediction.revealed) {
        return;
    }
    prediction.revealed = true;
    if (prediction.exercise != 0) {
        int& first = firstTries()[static_cast<std::size_t>(prediction.exercise) - 1];
        // Only a slot still at -1 is filled, so a later try of the same exercise leaves the score
        // alone.
        if (first < 0) {
            first = rightSquares(explorer, prediction);
        }
    }
    printLine(resultSentence(explorer, prediction));
    const std::string score = scoreSentence();
    if (!score.empty()) {
        printLine(score);
    }
}

void markSquare(int column, int row)
{
    if (prediction.on && !prediction.revealed) {
        prediction.marks.flip(squareIndex(column, row));
    }
}

bool predictKey(unsigned char key, bool repeat)
{
    switch (key) {
    case 'q':
        // A held key is still taken but does nothing, or `q` would switch predicting on and off
        // while held.
        if (!repeat) {
            prediction.on ? stopPredicting() : startPredicting();
        }
        return true;
    case ']':
        if (!repeat) {
            nextExercise();
        }
        return true;
    case '[':
        if (!repeat) {
            previousExercise();
        }
        return true;
    default:
        break;
    }
    if (!prediction.on) {
        return false;
    }
    if (key == ' ') {
        if (!repeat) {
            prediction.cursorShown = true;
            markSquare(prediction.cursorColumn, prediction.cursorRow);
        }
        return true;
    }
    if (key == '\r' || key == '\n') {
        reveal();
        return true;
    }
    return false;
}

bool predictSpecialKey(int key)
{
    if (!prediction.on) {
        return false;
    }
    int& column = prediction.cursorColumn;
    int& row = prediction.cursorRow;
    switch (key) {
    case GLUT_KEY_LEFT:
        column = column > 0 ? column - 1 : 0;
        break;
    case GLUT_KEY_RIGHT:
        column = column < maskGridSize - 1 ? column + 1 : column;
        break;
    // Rows count from the bottom, so up adds one; at an edge the cursor stays put and the key is
    // still taken.
    case GLUT_KEY_UP:
        row = row < maskGridSize - 1 ? row + 1 : row;
        break;
    case GLUT_KEY_DOWN:
        row = row > 0 ? row - 1 : 0;
        break;
    default:
        return false;
    }
    prediction.cursorShown = true;
    return true;
}

bool predictPointerPressed(int x, int y)
{
    if (!prediction.on) {
        return false;
    }
    int column = 0;
    int row = 0;
    // Still taken, so that a click after the reveal doesn't flip a mask cell.
    if (prediction.revealed || !squareUnder(x, y, &column, &row)) {
        return true;
    }
    dragging = true;
    dragged.reset();
    // The first square decides for the whole drag: begun on a marked square it unmarks, otherwise
    // it marks.
    dragMarks = !prediction.marks[squareIndex(column, row)];
    dragOver(x, y);
    return true;
}

bool predictPointerMoved(int x, int y)
{
    if (!prediction.on) {
        return false;
    }
    if (dragging) {
        dragOver(x, y);
    }
    return true;
}

bool predictPointerReleased()
{
    dragging = false;
    return prediction.on;
}

bool passHeldBack(Pass pass)
{
    return prediction.on && !prediction.revealed && pass == prediction.asked;
}

void predictionResized()
{
    // Has to run after maskWritten(), which empties explorer.flipped; applyMaskEdits() then draws
    // the flips again. With `erase` on they would not last a frame.
    if (prediction.on && prediction.flips.any() && !explorer.erase) {
        explorer.flipped = prediction.flips;
        explorer.maskEdited = true;
    }
}

std::string scoreSentence()
{
    const std::vector<int>& tries = firstTries();
    int tried = 0;
    int right = 0;
    for (const int squares : tries) {
        tried += squares >= 0 ? 1 : 0;
        // Only a first try with all squares right counts, while 0 right still counts as tried.
        right += squares == gridSquares ? 1 : 0;
    }
    if (tried == 0) {
        return "";
    }
    return fill(tr("caption", "{right} of {count} right at the first try."),
                {{"right", std::to_string(right)}, {"count", std::to_string(exerciseCount())}});
}
