#pragma once

#include <GL/gl.h>

#include <string>
#include <vector>

// The explorer (`stencil-demo --explore`): the same scene, with keys that
// show the stencil and depth buffers, either pass alone, the passes without
// the stencil test, the mask over the frame, pause and step the spin, mark
// the lights or place them as intended, and clicks that flip the mask's
// cells. Every view draws the whole ordinary frame, so that the GL state it
// leaves, which the next frame's lights ride on, is the ordinary frame's.

enum class View {
    frame,       // both passes: the ordinary frame
    cubePass,    // the cube pass alone
    squarePass,  // the square pass alone
    stencil,     // the stencil buffer, 1 white and 0 black
    depth,       // the depth buffer in greys, nearer lighter
};

struct ExplorerState {
    View view = View::frame;
    View passView = View::frame;  // the colour view `s` and `d` go back to
    bool paused = false;
    bool lightMarkers = false;
    bool testOff = false;           // `t`: both passes without the stencil test
    bool maskShown = false;         // `m`: the mask's cells outlined over the frame
    bool lightsAsIntended = false;  // `p`: the lights placed through the identity
    bool maskEdited = false;        // some cell flipped since the mask was written
    int step = 0;                   // 0: the whole frame; 1..5: the frame after that step
    GLenum cubeTest = GL_NOTEQUAL;  // the cube pass's stencil comparison (the program's)
    GLenum squareTest = GL_EQUAL;   // the square pass's stencil comparison (the program's)
    bool erase = false;             // the stencil buffer cleared with every frame
    // The pause that stepping took over, given back when the steps end.
    bool pausedBeforeSteps = false;
};
extern ExplorerState explorer;

// Whether the command line asks for the explorer (`--explore`).
bool explorerAsked(int argc, char** argv);

// Once the ordinary start-up is done: the explorer's display, idle, reshape,
// keyboard and (natively) mouse handlers in place of the ordinary ones, and
// the title.
void startExplorer();

// The explorer's frame: the cells clicked since the last one flipped, the
// scene's frame with the passes that are not shown run with their colour and
// depth writes masked, the spin step unless paused, then what the view draws
// over it, then the swap.
void exploreDisplay();
void exploreReshape(int width, int height);

// The explorer's character keys; Escape and every other key as ordinarily.
void exploreKeyboard(unsigned char key, int x, int y);
void exploreKeyboardUp(unsigned char key, int x, int y);

// A pointer on the picture, in window pixels from the top-left corner: a
// press flips the grid cell under it, a move with the button held flips each
// cell it enters once, a release ends the drag. The flips are made by the
// next frame. `r` asks for the program's mask again.
void pointerPressed(int x, int y);
void pointerMoved(int x, int y);
void pointerReleased();
void askForTheProgramsMask();
// `r`: the program's own comparisons, no clearing of the stencil buffer and
// the program's mask again (the page calls it when the explorer is left).
void restoreTheProgramsStencil();
// What the clicks and `r` asked for, made in the display handler through the
// mask's projection; every matrix, switch and stencil setting is left as it
// was found.
void applyMaskEdits();
// Forgets the edits: the window's mask has just been written.
void maskWritten();

// The frame one step at a time (`.`, `,` and `0`): the steps after the one
// shown run with their colour and depth writes masked, so that the picture
// is every buffer as it stands after that step and the GL state the frame
// leaves is the ordinary frame's. Stepping holds the spin (the explorer's
// pause) and gives the pause back when it ends. The first frame that runs a
// step lists its lines (showWhatRan). A held `.` stops at the last step:
// going round again takes a fresh press.
void nextStep(bool held = false);
void previousStep();
void endSteps();
// The frame's steps, in renderFrame's order (step 1 is the first row): an
// id for the page and the address (the mark on its line of renderFrame), the
// scene function its line runs, the step's name, the pass it runs, and the
// caption's sentence for the picture up to it, with the placeholders {n} and
// {count}.
enum class PassRun { none, cubes, square };
struct SceneFunction {
    const char* file;  // from the project's root
    const char* name;
};
struct FrameStep {
    const char* id;
    SceneFunction shows;
    const char* name;
    PassRun runs;
    const char* says;
};
const std::vector<FrameStep>& frameSteps();
// The step's name, "the cube pass", for 1 to frameStepCount; "" otherwise.
const char* stepName(int step);
// The number of the step that runs a pass.
int stepRunning(PassRun pass);
// A listing's heading, "Step 4 of 5: the cube pass" (0: the whole frame's);
// where its function stands, "drawCubes in scene/cubes.cpp"; and the page's
// caption of a function it shows, by its number in the build's cut
// (frame_steps.h's sourceFunctions), with its file and lines.
std::string stepHeading(int step);
std::string stepPlace(int step);
std::string excerptCaption(int function);
// Where the explorer departs from the program, the calls it issued in the
// last whole frame, each recorded by the code that issues it
// (explore/display.cpp) with the line of the scene's function it stands at:
// in place of it, or added after or before it.
enum class Placement { instead, after, before };
struct IssuedCall {
    const char* function;  // the scene function the line is in ("drawCubes")
    std::string programs;  // the program's line there, as written, without its comment
    Placement placement;
    std::string call;  // the call the explorer made
};
bool operator==(const IssuedCall& a, const IssuedCall& b);
void startIssuing();  // a frame begins
void issued(const char* function, std::string programs, Placement placement, std::string call);
void endIssuing();  // the frame's calls are whole
const std::vector<IssuedCall>& issuedCalls();
// A pass's glStencilFunc call with this comparison, as the scene writes it.
std::string stencilFuncCall(GLenum test);
// The comment a listing puts beside an issued call: the program's line it
// took the place of, or that it is the explorer's own.
std::string issuedNote(const IssuedCall& call);

// What a change to the step prints: its number and name, renderFrame with
// the step's line marked, the body of the function that line runs, and the
// scene functions that one calls, named with their file and line; the
// explorer's own calls in place, the program's beside them. For 0, the
// functions where the explorer's own calls stand, or that every call is the
// program's. After each frame showWhatRan() prints it when it changed
// (natively; in a page it tells the code panel, which shows the step).
std::string stepListing(int step);
void showWhatRan(int step);

// How a row's clause enters the caption's one sentence.
enum class Clause {
    picture,  // what the picture is (a view): the sentence's subject
    making,   // a change to how the frame is made: after the subject
    aside,    // something drawn over the picture, or kept: after a semicolon
};

// One row of the explorer's state words (explore/state_words.cpp): a view or
// a switch, with what the title, the page's address and the caption say of
// it. A row that is on in the ordinary state (ExplorerState{}) is the
// program's own and is left out of the title and the address.
struct StateWords {
    bool (*on)(const ExplorerState& state);
    const char* title;    // its words in the title's brackets ("": none)
    const char* address;  // its word in the page's address, "view=stencil" or "notest" ("": none)
    const char*
        keys;  // the keys that give it from the ordinary state (the page's address taps them)
    Clause clause;
    const char* says;  // its clause in the caption ("": none)
};
const std::vector<StateWords>& stateWords();

// The window's title for a state, as ISO 8859-1 bytes: the ordinary title,
// then the title words of what is on, in brackets. updateTitle() gives the
// current state's to the window when it changed.
std::string explorerTitle(const ExplorerState& state = explorer);
void updateTitle();

// The passes' stencil comparisons (`c`, `v`): the program's own, GL's name
// for each ("GL_EQUAL"), and the next in GL's order (GL_NEVER to GL_ALWAYS,
// then GL_NEVER again).
constexpr GLenum programsCubeTest = GL_NOTEQUAL;
constexpr GLenum programsSquareTest = GL_EQUAL;
const char* comparisonName(GLenum test);
GLenum nextComparison(GLenum test);
// The keys `c`, `v` and `e`: each changes its choice and prints the call as
// it now runs (on standard output, natively; nothing in a page).
void nextCubeTest();
void nextSquareTest();
void switchErase();
// What a pass with this comparison keeps, the reference first, for the
// caption (UTF-8): "keeping a pixel where 1 ≤ the stencil value (GL_LEQUAL)".
std::string comparisonKeeps(GLenum test);
// One line for a learner on standard output where there is one.
void printLine(const std::string& line);

// The page's caption for a state, in UTF-8: one sentence saying what the
// picture shows, from the rows that are on.
std::string explorerCaption(const ExplorerState& state = explorer);

// The page's address words for a state, in the rows' order.
std::vector<std::string> explorerAddress(const ExplorerState& state = explorer);

// The explorer's two passes, as the frame runs them (the pass not shown with
// its writes masked, both without the stencil test under `t`).
void explorerCubePass();
void explorerSquarePass();

// Drawn over a finished frame, each leaving every matrix, switch, stencil
// setting, the lights, the material and the current colour and normal as it
// found them.
void drawStencilView();
void drawDepthView();
void drawMaskOutlines();
void drawLightMarkers();

// The depth view's greys: grey = offset + scale * depth (0 black, 1 white),
// so that the cubes' nearest corner is white and their farthest a dark grey,
// from the corners of both cubes at the current spin; the cleared depth
// (1, nothing drawn) is black.
// The cubes' projection (the perspective that holds the camera) as a GL
// matrix, read with GL's own projection left as it was.
void cubesProjection(float matrix[16]);

struct DepthGreys {
    float offset;
    float scale;
};
DepthGreys depthGreys();
