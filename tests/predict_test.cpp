#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "explore/explore.h"
#include "explore/predict.h"
#include "scene/scene.h"
#include "support/readback.h"
#include "tests/explorer_fixture.h"
#include "tests/harness.h"

// Predict, then see: each answer the model gives held against what GL does
// with the buffers the frame leaves, the counts a learner gets, what the
// marks, the cursor and the verdicts draw and leave alone, and the keys'
// and the pointer's other meanings while predicting.

// (A namespace of its own: the suite is built as one unit.)
namespace {
namespace predicting {

constexpr int side = 200;  // a square of 20 x 20 pixels
constexpr int square = side / maskGridSize;

std::size_t at(int column, int row)
{
    return squareIndex(column, row);
}

// The window pixel (from the top-left corner, as the pointer gives it) at a
// square's middle.
int pointerX(int column)
{
    return column * square + square / 2;
}
int pointerY(int row)
{
    return side - 1 - (row * square + square / 2);
}

// The test in force right after the asked pass, as GL holds it.
struct TestInForce {
    GLint func = 0;
    GLint ref = 0;
    GLint mask = 0;
};
TestInForce inForce;
void readTestInForce()
{
    glGetIntegerv(GL_STENCIL_FUNC, &inForce.func);
    glGetIntegerv(GL_STENCIL_REF, &inForce.ref);
    glGetIntegerv(GL_STENCIL_VALUE_MASK, &inForce.mask);
}
void cubesThenRead()
{
    explorerCubePass();
    if (prediction.asked == Pass::cubes) {
        readTestInForce();
    }
}
void squareThenRead()
{
    explorerSquarePass();
    if (prediction.asked == Pass::square) {
        readTestInForce();
    }
}

// The squares where GL's own stencil test, as the asked pass left it, keeps
// a pixel over the stencil buffer the frame leaves: a rectangle over the
// whole window drawn white through it on black, read at each square's
// middle. (With the test off the pass ran without it.)
GridBits drawnByGl()
{
    renderFrame(clearFrame, setupLighting, cubesThenRead, squareThenRead);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    loadMaskGrid();
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glClearColor(0.0F, 0.0F, 0.0F, 0.0F);
    glClear(GL_COLOR_BUFFER_BIT);
    if (explorer.testOff) {
        glDisable(GL_STENCIL_TEST);
    } else {
        glEnable(GL_STENCIL_TEST);
    }
    glStencilFunc(static_cast<GLenum>(inForce.func), inForce.ref,
                  static_cast<GLuint>(inForce.mask));
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glColor3f(1.0F, 1.0F, 1.0F);
    glRectf(0.0F, 0.0F, maskGridSize, maskGridSize);
    const Picture probe = readPicture();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
    GridBits drawn;
    for (int column = 0; column < maskGridSize; ++column) {
        for (int row = 0; row < maskGridSize; ++row) {
            const Rgb middle =
                colourAt(probe, column * square + square / 2, row * square + square / 2);
            drawn[at(column, row)] = middle.r == 255;
        }
    }
    return drawn;
}

std::string squaresOf(const GridBits& bits)
{
    std::string list;
    for (int column = 0; column < maskGridSize; ++column) {
        for (int row = 0; row < maskGridSize; ++row) {
            if (bits[at(column, row)]) {
                list += " " + std::to_string(column) + "," + std::to_string(row);
            }
        }
    }
    return list;
}

class Predict : public FreshExplorer<::testing::Test> {
protected:
    void SetUp() override
    {
        FreshExplorer::SetUp();
        resizeWindow(side, side);
        maskWritten();
    }
};

// An exercise: a built-in one by its number, or the state an address sets
// up, predicted with `?...&predict`.
struct Asked {
    int exercise;
    const char* address;
};

void PrintTo(const Asked& asked, std::ostream* out)
{
    *out << (asked.exercise != 0 ? "exercise " + std::to_string(asked.exercise) : asked.address);
}

std::string askedName(const Asked& asked)
{
    if (asked.exercise != 0) {
        return exercises()[static_cast<std::size_t>(asked.exercise) - 1].id;
    }
    return asked.address;
}

class PredictTruth : public Predict, public ::testing::WithParamInterface<Asked> {};

void open(const Asked& asked)
{
    if (asked.exercise != 0) {
        applyAddress("?predict=" + std::to_string(asked.exercise));
    } else {
        applyAddress(std::string("?") + asked.address);
    }
    ASSERT_TRUE(prediction.on);
    ASSERT_FALSE(prediction.revealed);
    exploreFrame();  // the mask the state describes written
}

// The model's stencil values are the buffer's, and the squares it says the
// pass draws over are the squares GL's test keeps: the answer is GL's. With
// nothing marked, the right squares are the ones GL does not keep; with the
// marks of a learner who marks every other square, their agreement.
TEST_P(PredictTruth, TheAnswerIsWhatGlDoesWithTheBuffers)
{
    open(GetParam());
    const std::vector<unsigned char> stencil = readStencil(side, side);
    for (int column = 0; column < maskGridSize; ++column) {
        for (int row = 0; row < maskGridSize; ++row) {
            const int x = column * square + square / 2;
            const int y = row * square + square / 2;
            const int held =
                stencil[static_cast<std::size_t>(y) * side + static_cast<std::size_t>(x)];
            ASSERT_EQ(stencilValueAt(explorer, column, row), held)
                << "square " << column << "," << row;
        }
    }
    const GridBits drawn = drawnByGl();
    EXPECT_EQ(squaresOf(squaresKept(explorer, prediction.asked)), squaresOf(drawn));
    EXPECT_EQ(rightSquares(explorer, prediction), static_cast<int>((~drawn).count()));
    for (int column = 0; column < maskGridSize; ++column) {
        for (int row = column % 2; row < maskGridSize; row += 2) {
            markSquare(column, row);
        }
    }
    EXPECT_EQ(rightSquares(explorer, prediction),
              static_cast<int>((~(drawn ^ prediction.marks)).count()));
}

std::vector<Asked> everyExercise()
{
    std::vector<Asked> all;
    for (int n = 1; n <= exerciseCount(); ++n) {
        all.push_back({n, ""});
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(Exercises, PredictTruth, ::testing::ValuesIn(everyExercise()),
                         [](const ::testing::TestParamInfo<Asked>& info) {
                             std::string name;
                             for (const char c : askedName(info.param)) {
                                 name += c == '-' ? '_' : c;
                             }
                             return name;
                         });

const Asked customs[] = {
    {0, "predict"},
    {0, "cubetest=never&predict"},
    {0, "cubetest=always&predict"},
    {0, "squaretest=greater&predict"},
    {0, "cubetest=lequal&erase&predict"},
    {0, "squaretest=notequal&notest&predict"},
    {0, "view=stencil&step=3&squaretest=less&predict"},
};
INSTANTIATE_TEST_SUITE_P(Custom, PredictTruth, ::testing::ValuesIn(customs),
                         [](const ::testing::TestParamInfo<Asked>& info) {
                             return "custom_" + std::to_string(info.index);
                         });

// The counts with nothing marked: GL_NEVER leaves every square right,
// GL_ALWAYS none, the program's cube pass the 25 cells it does not draw in.
TEST_F(Predict, NothingMarkedCountsTheSquaresNotDrawn)
{
    const struct {
        const char* address;
        int right;
    } counts[] = {
        {"?cubetest=never&predict", 100}, {"?cubetest=always&predict", 0}, {"?predict", 25}};
    for (const auto& count : counts) {
        SCOPED_TRACE(count.address);
        explorer = ExplorerState{};
        applyAddress(count.address);
        exploreFrame();
        tap('\r');
        EXPECT_TRUE(prediction.revealed);
        EXPECT_EQ(rightSquares(explorer, prediction), count.right);
        const std::string right = std::to_string(count.right) + " of 100 right";
        EXPECT_NE(explorerCaption().find(right), std::string::npos) << explorerCaption();
        EXPECT_NE(explorerTitle().find("predict: " + right.substr(0, right.size() - 6)),
                  std::string::npos)
            << explorerTitle();
        tap('q');
        ASSERT_FALSE(prediction.on);
    }
}

// Marks by clicks, a drag, and the cursor with Space count as the learner
// means them; after the reveal nothing marks any more.
TEST_F(Predict, TheLearnersMarksAreCounted)
{
    tap('q');
    ASSERT_TRUE(prediction.on);
    // The program's cells by clicks: every one wrong.
    for (int column = 0; column < maskGridSize; column += 2) {
        for (int row = 0; row < maskGridSize; row += 2) {
            pointerPressed(pointerX(column), pointerY(row));
            pointerReleased();
        }
    }
    EXPECT_EQ(prediction.marks.count(), 25U);
    EXPECT_EQ(rightSquares(explorer, prediction), 0);
    EXPECT_NE(explorerCaption().find("25 squares marked."), std::string::npos) << explorerCaption();
    // A drag from an unmarked square across the top row marks what it enters
    // once, unmarked squares and marked ones alike.
    pointerPressed(pointerX(1), pointerY(9));
    for (int x = pointerX(1); x <= pointerX(5); x += 3) {
        pointerMoved(x, pointerY(9));
    }
    pointerReleased();
    for (int column = 1; column <= 5; ++column) {
        EXPECT_TRUE(prediction.marks[at(column, 9)]) << column;
    }
    // The cursor starts at the top-left square; two squares right and one
    // down, Space unmarks (2, 8), which the clicks marked.
    for (const int key : {GLUT_KEY_RIGHT, GLUT_KEY_RIGHT, GLUT_KEY_DOWN}) {
        exploreSpecialKeys(key, 0, 0);
    }
    tap(' ');
    EXPECT_FALSE(prediction.marks[at(2, 8)]);
    EXPECT_EQ(squareX, 0.0F);
    EXPECT_FALSE(explorer.paused);
    EXPECT_FALSE(explorer.maskEdited);
    const GridBits marks = prediction.marks;
    const int right = static_cast<int>((~(drawnByGl() ^ marks)).count());
    tap('\r');
    EXPECT_EQ(rightSquares(explorer, prediction), right);
    pointerPressed(pointerX(7), pointerY(7));
    pointerReleased();
    tap(' ');
    EXPECT_EQ(prediction.marks, marks);
}

// The exercises one after another with `]` and `[`, the title and the
// caption naming each, the question its pass and test, and standard output
// the question and the result; the score counts the visit's first tries.
TEST_F(Predict, ExercisesAreNamedAskedAndScored)
{
    testing::internal::CaptureStdout();
    type("]]]");
    EXPECT_EQ(prediction.exercise, 3);
    const std::string title = explorerTitle();
    EXPECT_NE(title.find("[exercise 3 of 10: predict"), std::string::npos) << title;
    const std::string caption = explorerCaption();
    EXPECT_EQ(caption.rfind("Exercise 3 of 10. Where will the cube pass draw with "
                            "glStencilFunc(GL_LESS, 1, 1)?",
                            0),
              0U)
        << caption;
    // Until the reveal nothing says where the cube pass draws.
    EXPECT_EQ(caption.find("The cube pass draws"), std::string::npos) << caption;
    tap('\r');
    const std::string revealed = explorerCaption();
    EXPECT_NE(revealed.find("100 of 100 right, as GL_LESS keeps a pixel where 1 < the stencil "
                            "value: nowhere here."),
              std::string::npos)
        << revealed;
    EXPECT_NE(revealed.find("1 of 10 right at the first try."), std::string::npos) << revealed;
    // A second try of the same exercise does not change the score.
    type("[]");
    markSquare(0, 0);
    tap('\r');
    EXPECT_NE(explorerCaption().find("1 of 10 right at the first try."), std::string::npos);
    // Round: before the first, the last.
    type("[[[");
    EXPECT_EQ(prediction.exercise, exerciseCount());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Exercise 3 of 10. Where will the cube pass draw with "
                       "glStencilFunc(GL_LESS, 1, 1)?\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("100 of 100 right, as GL_LESS"), std::string::npos) << out;
    EXPECT_NE(out.find("99 of 100 right"), std::string::npos) << out;
}

// A value of 2 read through a mask of 1 and of 3: the rule says the mask
// where it changes the reference or a value.
TEST_F(Predict, TheRuleShowsTheMaskWhereItChangesAValue)
{
    applyAddress("?predict=9");
    tap('\r');
    EXPECT_NE(explorerCaption().find("(2 & 1) == (the stencil value & 1): everywhere here."),
              std::string::npos)
        << explorerCaption();
    applyAddress("?predict=10");
    tap('\r');
    EXPECT_NE(explorerCaption().find("2 == the stencil value: in the cells only here."),
              std::string::npos)
        << explorerCaption();
    // The reference alone changed by the mask: 2 & 1 is 0.
    stopPredicting();
    explorer = ExplorerState{};
    explorer.squareRef = 2;
    type("q\r");
    EXPECT_NE(explorerCaption().find("(2 & 1) == (the stencil value & 1): outside the cells only"),
              std::string::npos)
        << explorerCaption();
}

// The address: an exercise's link opens it again, flips and all, and a
// resize gives its flips back.
TEST_F(Predict, AnExercisesAddressOpensItAgain)
{
    applyAddress("?predict=8");
    exploreFrame();
    const std::vector<std::string> words = pageAddress();
    ASSERT_FALSE(words.empty());
    EXPECT_EQ(words.front(), "predict=8");
    const ExplorerState state = explorer;
    stopPredicting();
    explorer = ExplorerState{};
    std::string query = "?";
    for (const std::string& word : words) {
        query += word + "&";
    }
    applyAddress(query);
    EXPECT_EQ(prediction.exercise, 8);
    EXPECT_TRUE(explorer == state);
    EXPECT_EQ(explorer.flipped, state.flipped);
    exploreReshape(side, side);
    exploreFrame();
    EXPECT_EQ(explorer.flipped, state.flipped);
    const std::vector<unsigned char> stencil = readStencil(side, side);
    EXPECT_EQ(stencil[static_cast<std::size_t>((1 * square + square / 2) * side + 1 * square +
                                               square / 2)],
              1);
}

// The asked pass is held back until the reveal: with nothing marked the
// window is the picture without it, exactly; revealed, the frame with it,
// every square's edges and middle as the frame drew them, its verdict in
// the ring between.
TEST_F(Predict, ThePassShowsAtTheRevealAndTheRingsHideNoEdge)
{
    explorer.paused = true;
    squareX = 3.0F;
    squareY = 3.0F;
    type("0");
    explorer.view = View::squarePass;
    exploreFrame();
    const Picture without = exploreFrame();
    explorer.view = View::frame;
    exploreFrame();
    const Picture whole = exploreFrame();
    tap('q');
    ASSERT_EQ(prediction.asked, Pass::cubes);
    explorer.paused = true;
    const Picture asked = exploreFrame();
    EXPECT_EQ(asked.rgb, without.rgb);
    markSquare(1, 1);
    markSquare(2, 2);
    exploreSpecialKeys(GLUT_KEY_DOWN, 0, 0);
    tap('\r');
    const Picture revealed = exploreFrame();
    const GridBits drawn = squaresKept(explorer, Pass::cubes);
    for (int column = 0; column < maskGridSize; ++column) {
        for (int row = 0; row < maskGridSize; ++row) {
            SCOPED_TRACE(std::to_string(column) + "," + std::to_string(row));
            const int x0 = column * square;
            const int y0 = row * square;
            for (int i = 0; i < square; ++i) {
                for (const auto& [x, y] : {std::pair{x0 + i, y0},
                                           {x0 + i, y0 + square - 1},
                                           {x0, y0 + i},
                                           {x0 + square - 1, y0 + i}}) {
                    const Rgb got = colourAt(revealed, x, y);
                    const Rgb want = colourAt(whole, x, y);
                    ASSERT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b)
                        << "edge pixel " << x << "," << y;
                }
            }
            const Rgb middle = colourAt(revealed, x0 + square / 2, y0 + square / 2);
            const Rgb wholeMiddle = colourAt(whole, x0 + square / 2, y0 + square / 2);
            EXPECT_TRUE(middle.r == wholeMiddle.r && middle.g == wholeMiddle.g &&
                        middle.b == wholeMiddle.b);
            // The verdict's ring, a few pixels in at the left.
            const Rgb verdict = colourAt(revealed, x0 + 3, y0 + square / 2);
            const bool marked = prediction.marks[at(column, row)];
            if (marked == drawn[at(column, row)]) {
                EXPECT_TRUE(verdict.g > 100 && verdict.r < 60 && verdict.b < 60);
            } else if (marked) {
                EXPECT_TRUE(verdict.r > 200 && verdict.g < 60 && verdict.b < 60);
            } else {
                EXPECT_TRUE(verdict.r > 200 && verdict.g < 60 && verdict.b > 200);
            }
        }
    }
}

}  // namespace predicting
}  // namespace
