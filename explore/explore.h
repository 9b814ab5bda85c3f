#pragma once

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <string>
#include <vector>

#include "scene/scene.h"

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
    stencil,     // the stencil buffer, 1 white, 0 black, other values in colours
    depth,       // the depth buffer in greys, nearer lighter
};

// GL's eight stencil comparisons, in GL's order (GL_NEVER + n).
enum class Comparison { never, less, equal, lequal, greater, notequal, gequal, always };

// The frame's two passes.
enum class Pass { cubes, square };

// GL 1.1's six stencil operations, in the order the mask pass's key steps.
enum class StencilOp { keep, zero, replace, incr, decr, invert };

// Cells of the mask's grid, one bit each, at column * maskGridSize + row.
constexpr int gridSquares = maskGridSize * maskGridSize;
using GridBits = std::bitset<gridSquares>;
inline std::size_t squareIndex(int column, int row)
{
    return static_cast<std::size_t>(column) * maskGridSize + static_cast<std::size_t>(row);
}

struct ExplorerState {
    View view = View::frame;
    View passView = View::frame;  // the colour view `s` and `d` go back to
    bool paused = false;
    bool lightMarkers = false;
    bool testOff = false;           // `t`: both passes without the stencil test
    bool maskShown = false;         // `m`: the mask's cells outlined over the frame
    bool lightsAsIntended = false;  // `p`: the lights placed through the identity
    bool maskEdited = false;        // some cell flipped since the mask was written
    int step = 0;                   // 0: the whole frame; 1..: the frame after that step
    Comparison cubeTest = Comparison::notequal;  // the cube pass's (the program's)
    Comparison squareTest = Comparison::equal;   // the square pass's (the program's)
    bool erase = false;                          // the stencil buffer cleared with every frame
    // Each pass's glStencilFunc reference and mask (the program's: 1 and 1).
    int cubeRef = 1;
    int cubeMask = 1;
    int squareRef = 1;
    int squareMask = 1;
    // How the mask pass writes its cells: its glStencilOp for all three
    // outcomes, the reference it writes, its glStencilMask while the cells
    // are drawn, and how many times it draws them after the clear.
    StencilOp maskOp = StencilOp::replace;
    int maskRef = 1;
    int maskWriteMask = 255;
    int maskPasses = 1;
    // The cells flipped by hand since the mask was written: each has its
    // lowest bit inverted (0 and 1 swap, 2 and 3 swap).
    GridBits flipped;
    // The pause that stepping took over, given back when the steps end.
    bool pausedBeforeSteps = false;
};
bool operator==(const ExplorerState& a, const ExplorerState& b);
inline bool operator!=(const ExplorerState& a, const ExplorerState& b)
{
    return !(a == b);
}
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
// The arrow keys as ordinarily; the address follows the diamond.
void exploreSpecialKeys(int key, int x, int y);

// A pointer on the picture, in window pixels from the top-left corner: a
// press flips the grid cell under it (in the state's `flipped`), a move with
// the button held flips each cell it enters once, a release ends the drag.
// The flips are made by the next frame. `r` asks for the program's mask
// pass and mask again; maskCleared() says that the mask is to be written
// afresh, the flips forgotten, as a resize writes it: the clearing `e`
// switched on or off, or a key changed the mask pass.
void pointerPressed(int x, int y);
void pointerMoved(int x, int y);
void pointerReleased();
void askForTheProgramsMask();
void maskCleared();
// `r`: the program's own comparisons, no clearing of the stencil buffer and
// the program's mask again (the page calls it when the explorer is left).
void restoreTheProgramsStencil();
// The mask the state describes, written by the display handler where the
// stencil buffer holds another: the mask pass again when its calls changed
// (or `r` asked), then the flips; every matrix, switch and stencil setting is
// left as it was found.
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
void goToStep(int step);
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
// The number of the step that runs a pass (0 if none does).
int stepRunning(Pass pass);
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
// A pass's glStencilFunc call with this comparison (and reference and
// mask), as the scene writes it.
std::string stencilFuncCall(Comparison test, int ref = 1, int mask = 1);
// The mask pass's calls where the explorer's depart from buildStencilMask's:
// its glStencilFunc with the reference it writes, its glStencilOp, its
// glStencilMask, and its cells drawn `passes` times (1: the program's line).
std::string maskFuncCall(int ref);
std::string stencilOpCall(StencilOp op);
std::string stencilMaskCall(int mask);
std::string maskCellsCall(int passes);
// The calls the mask was last written with where the explorer departs from
// the program's buildStencilMask (none when it was the program's own).
const std::vector<IssuedCall>& maskCalls();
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

// The explorer's model (explore/state_words.cpp): every view, pass,
// comparison and switch is a row with an id, which the page and the address
// share with the program; the title's words, the caption's sentences, the
// address's words and the page's controls are derived from the rows.
//
// How a view treats each pass: left out with its writes masked, drawn but
// covered by the view's own picture, or shown.
enum class PassInView { masked, drawn, shown };
struct ViewRow {
    View view;
    const char* id;     // the address's view=ID
    unsigned char key;  // the key that shows it
    const char* title;  // its words in the title (the program's own: none)
    const char* says;   // the caption's sentence for it
    PassInView cubes;
    PassInView square;
};
const std::vector<ViewRow>& viewRows();
const ViewRow& viewRow(View view);

struct ComparisonRow {
    Comparison comparison;
    const char* id;  // the address's value: cubetest=ID
    GLenum gl;
    const char* name;  // GL's name, GL_EQUAL
};
const std::vector<ComparisonRow>& comparisonRows();
const ComparisonRow& comparisonRow(Comparison comparison);

// Where a pass draws through the mask: the cells are the squares whose
// stencil value is not 0, outside the ones that hold 0; `some` is over some
// of the values present, neither of those.
enum class Where { nowhere, cells, outside, everywhere, some };

struct PassRow {
    Pass pass;
    const char* id;     // the address's word: cubetest=equal
    unsigned char key;  // the key that takes its comparison to the next
    Comparison ExplorerState::*test;
    int ExplorerState::*ref;
    int ExplorerState::*mask;
    Comparison programs;  // the program's own comparison
    const char* title;    // its words in the title, with {comparison}
    // The caption's sentence for where it draws, with {comparison} (and
    // {values}, the values it draws over, for Where::some); and with the
    // stencil test off.
    const char* draws[5];  // by Where
    const char* drawsWithoutTest;
};
const std::vector<PassRow>& passRows();
const PassRow& passRow(Pass pass);

// A switch of the explorer's: on or off, with its key. `flip`, when there
// is one, is the switch's own code for a press; otherwise a press flips it.
// `seen`, when there is one, says whether what the switch draws or moves
// itself shows in the window in a state (a switch without one shows only
// through where the passes draw).
struct SwitchRow {
    const char* id;     // the address's word ("" for none)
    unsigned char key;  // 0 for none
    bool ExplorerState::*on;
    const char* title;  // its words in the title
    const char* says;   // the caption's sentence for it
    void (*flip)();
    bool (*seen)(const ExplorerState& state);
};
const std::vector<SwitchRow>& switchRows();

struct StencilOpRow {
    StencilOp op;
    const char* id;  // the address's value: maskop=incr
    GLenum gl;
    const char* name;  // GL's name, GL_INCR
};
const std::vector<StencilOpRow>& stencilOpRows();
const StencilOpRow& stencilOpRow(StencilOp op);

// A number setting of the explorer's, stepped by its key through `values`
// and round again.
struct NumberRow {
    const char* id;     // the address's word: cuberef=2
    unsigned char key;  // the key that takes it to the next value
    int ExplorerState::*value;
    std::vector<int> values;
    int programs;       // the program's own
    const char* title;  // its words in the title, with {value}
    const char* says;   // the caption's sentence for it, with {value}
};
const std::vector<NumberRow>& numberRows();
// The pass whose reference or mask a number row sets (nullptr for the mask
// pass's rows).
const PassRow* numberPass(const NumberRow& row);

// The mask pass's operation, stepped by its key through stencilOpRows() and
// round again.
struct OpRow {
    const char* id;     // the address's word: maskop=incr
    unsigned char key;  // the key that takes it to the next
    StencilOp ExplorerState::*op;
    StencilOp programs;
    const char* title;  // its words in the title, with {op}
    const char* says;   // the caption's sentence for it, with {op}
};
const OpRow& maskOpRow();

// The stencil buffer as the model has it (explore/stencil_values.cpp), with
// 8 stencil bits: what the mask pass leaves in its cells, a grid square's
// value, the distinct values in the window, rising; and whether a pass's
// test keeps a pixel over a value, (ref & mask) OP (value & mask), always
// with the test off.
constexpr int stencilMax = 255;
int maskCellValue(const ExplorerState& state);
int stencilValueAt(const ExplorerState& state, int column, int row);
// Every square's value, at squareIndex(column, row).
using GridValues = std::array<int, gridSquares>;
GridValues gridValues(const ExplorerState& state);
std::vector<int> stencilValuesPresent(const ExplorerState& state);
bool passKeeps(const ExplorerState& state, Pass pass, int value);
// The squares whose value the pass keeps, at column * maskGridSize + row.
GridBits squaresKept(const ExplorerState& state, Pass pass);
// Whether two states make the same mask pass, and the same glStencilFunc
// call for a pass; and whether a state's are the program's own.
bool sameMaskPass(const ExplorerState& a, const ExplorerState& b);
bool samePassTest(const ExplorerState& a, const ExplorerState& b, Pass pass);
bool programsMaskPass(const ExplorerState& state);
bool programsPassTest(const ExplorerState& state, Pass pass);

// The row of a table that `is` picks, or nullptr.
template <class Row, class Is> const Row* findRow(const std::vector<Row>& rows, Is is)
{
    const auto found = std::find_if(rows.begin(), rows.end(), is);
    return found == rows.end() ? nullptr : &*found;
}

// Which passes a view shows, and which ran by a step, decided here alone:
// the frame, the title and the caption ask these.
bool passRan(int step, Pass pass);
// Whether the pass writes colour and depth in this state's frame.
bool passWrites(const ExplorerState& state, Pass pass);
// Whether the window shows what the pass drew.
bool passShown(const ExplorerState& state, Pass pass);
// Where the pass draws (with the stencil test off: everywhere), and where
// the window shows that it drew (nowhere where it does not show the pass).
Where passDraws(const ExplorerState& state, Pass pass);
Where passSeen(const ExplorerState& state, Pass pass);
// Whether the stencil values show in the window: the stencil view, the
// outlines, or a pass that draws otherwise over 0 and over 1.
bool stencilSeen(const ExplorerState& state);

// What the window shows of a state, as the model has it: two states that
// give the same are the same picture and motion.
struct WindowShows {
    View kind;  // the stencil and depth views, or one of the colour views
    // The squares where each pass shows what it drew (not the words for
    // where they lie: two mask passes may give the same squares over other
    // values), and what the view and the outlines show of each square's
    // value (the stencil view all of it, the outlines its lowest bit).
    GridBits cubesOver;
    GridBits squareOver;
    std::vector<int> values;
    std::vector<bool> switches;  // each switch's own part, by switchRows()
    bool operator==(const WindowShows& other) const;
};
WindowShows windowShows(const ExplorerState& state);

// The title's words and the caption's sentences, each with the id of what it
// speaks for: "view", "step", a pass's id, a switch's id, "spin".
struct Said {
    std::string id;
    std::string text;
};
std::vector<Said> titleWords(const ExplorerState& state);
std::vector<Said> captionSentences(const ExplorerState& state);

// The window's title for a state, as ISO 8859-1 bytes: the ordinary title,
// then the words of what changes the window, in brackets.
std::string explorerTitle(const ExplorerState& state = explorer);
// The page's caption for a state, in UTF-8: a few whole sentences.
std::string explorerCaption(const ExplorerState& state = explorer);
// The values present that a pass keeps, rising, as a caption lists them: "2, 3".
std::string valuesKept(const ExplorerState& state, Pass pass);
// The page's address words for a state, in the rows' order.
std::vector<std::string> explorerAddress(const ExplorerState& state = explorer);

// An address's words ("view=stencil", "notest", "step=4", "diamond=5,3",
// "spin=40"...) applied to the state and the scene; words that are not the
// explorer's are left alone, a value that no row has is warned of once.
void applyAddress(const std::string& query);
// The address's words of the scene: the diamond's corner when it moved, and
// the spin while it is held (paused, or stepping), each to the hundredth.
std::vector<std::string> sceneAddress();
// The whole address of the explorer's state and the scene: its words, then
// the scene's; and the names of all the words the explorer reads.
std::vector<std::string> pageAddress();
std::vector<std::string> addressNames();

// Every change of the state ends here: the window's title follows, and the
// listener (the page's) is told.
void stateChanged();
void setStateListener(void (*listener)());

// The passes' stencil comparisons (`c`, `v`): GL's name for each
// ("GL_EQUAL"), and the next in GL's order (GL_NEVER to GL_ALWAYS, then
// GL_NEVER again).
const char* comparisonName(Comparison test);
Comparison nextComparison(Comparison test);
// The keys `c`, `v` and `e`, and the keys of the number rows and the mask
// pass's operation: each changes its choice and prints the call as it now
// runs (on standard output, natively; nothing in a page).
void nextTest(Pass pass);
void nextNumber(const NumberRow& row);
void nextMaskOp();
void switchErase();
// One line for a learner on standard output where there is one.
void printLine(const std::string& line);

// The explorer's two passes, as the frame runs them (the pass not shown with
// its writes masked, both without the stencil test under `t`).
void explorerCubePass();
void explorerSquarePass();

// The stencil view's colour for a value, among the values present
// (explore/stencil_colours.cpp): 0 black, 1 white, every other value a
// colour of its own, named for the caption's legend, with the ink its label
// is written in (white or black, whichever reads over it).
struct StencilColour {
    unsigned char r;
    unsigned char g;
    unsigned char b;
    const char* name;
    bool whiteInk;
};
StencilColour stencilColour(const std::vector<int>& present, int value);
// Every colour the view may give a value beyond 1 (their names are the
// legend's words).
std::vector<StencilColour> stencilColourRows();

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
