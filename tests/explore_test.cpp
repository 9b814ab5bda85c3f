#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "explore/explore.h"
#include "platform/keyboard.h"
#include "scene/scene.h"
#include "tests/explorer_fixture.h"
#include "tests/harness.h"
#include "texts.h"

namespace {

const float markerRoot2 = std::sqrt(2.0F);

const char* viewName(View view)
{
    const char* const names[] = {"frame", "cubePass", "squarePass", "stencil", "depth"};
    return names[static_cast<int>(view)];
}

// What a view shows at a pixel, given the ordinary frame's pixel there.
Rgb expectedInView(View view, Rgb ordinary, int mask)
{
    const Rgb yellow{255, 255, 0};
    switch (view) {
    case View::stencil:
        return mask == 1 ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
    case View::cubePass:
        return mask == 1 ? yellow : ordinary;
    case View::squarePass:
        return mask == 1 ? ordinary : yellow;
    case View::frame:
    case View::depth:
        break;
    }
    return ordinary;
}

// Everything a frame leaves in GL that the next frame or the diamond
// depends on.
std::vector<GLfloat> glStateAfterAFrame()
{
    std::vector<GLfloat> state;
    const auto floats = [&state](GLenum name, int count) {
        GLfloat value[16];
        glGetFloatv(name, value);
        state.insert(state.end(), value, value + count);
    };
    floats(GL_MODELVIEW_MATRIX, 16);
    floats(GL_PROJECTION_MATRIX, 16);
    floats(GL_CURRENT_COLOR, 4);
    floats(GL_CURRENT_NORMAL, 3);
    floats(GL_COLOR_WRITEMASK, 4);
    floats(GL_DEPTH_WRITEMASK, 1);
    for (const GLenum name :
         {GL_MATRIX_MODE, GL_MODELVIEW_STACK_DEPTH, GL_PROJECTION_STACK_DEPTH, GL_STENCIL_FUNC,
          GL_STENCIL_REF, GL_STENCIL_VALUE_MASK, GL_STENCIL_FAIL, GL_STENCIL_PASS_DEPTH_FAIL,
          GL_STENCIL_PASS_DEPTH_PASS}) {
        GLint value = 0;
        glGetIntegerv(name, &value);
        state.push_back(static_cast<GLfloat>(value));
    }
    const GLenum caps[] = {GL_LIGHTING,   GL_COLOR_MATERIAL, GL_LIGHT0,      GL_LIGHT1,
                           GL_DEPTH_TEST, GL_CULL_FACE,      GL_STENCIL_TEST};
    std::transform(std::begin(caps), std::end(caps), std::back_inserter(state),
                   [](GLenum cap) { return glIsEnabled(cap) == GL_TRUE ? 1.0F : 0.0F; });
    GLfloat material[4];
    for (const GLenum name : {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR}) {
        glGetMaterialfv(GL_FRONT, name, material);
        state.insert(state.end(), material, material + 4);
    }
    return state;
}

struct ExploreSize {
    int width;
    int height;
};

class ExploreAtSize : public FreshExplorer<::testing::TestWithParam<ExploreSize>> {};

// Each view against the ordinary frame with the same spin and the same
// lights, after a resize to the table's size: the stencil view shows the
// mask the resize wrote, exactly the 25 cells; a pass alone is the frame
// where that pass draws and the background where the other one does.
TEST_P(ExploreAtSize, EachViewShowsWhatItsPassGivesTheFrame)
{
    const ExploreSize size = GetParam();
    resizeWindow(size.width, size.height);
    squareX = 5.0F;
    squareY = 3.0F;
    for (const View view : {View::stencil, View::cubePass, View::squarePass, View::frame}) {
        SCOPED_TRACE(viewName(view));
        display();  // the lights where this diamond leaves them
        angle = 30.0F;
        const Picture ordinary = drawFrame();
        explorer.view = view;
        angle = 30.0F;
        const Picture shown = exploreFrame();
        explorer.view = View::frame;
        ASSERT_EQ(shown.width, size.width);
        ASSERT_EQ(shown.height, size.height);
        int faults = 0;
        std::string first;
        for (int y = 0; y < shown.height; ++y) {
            for (int x = 0; x < shown.width; ++x) {
                const Rgb want = expectedInView(view, colourAt(ordinary, x, y),
                                                expectedMask(x, y, size.width, size.height));
                const Rgb got = colourAt(shown, x, y);
                if (got.r != want.r || got.g != want.g || got.b != want.b) {
                    if (faults++ == 0) {
                        first = std::to_string(x) + ", " + std::to_string(y) + ": " +
                                std::to_string(got.r) + " " + std::to_string(got.g) + " " +
                                std::to_string(got.b);
                    }
                }
            }
        }
        EXPECT_EQ(faults, 0) << "first at " << first;
    }
}

// The sizes of the end-to-end resize table; Windows keeps a window wider
// than a pixel or two.
const ExploreSize sizes[] = {{500, 500}, {1000, 500}, {400, 800}, {640, 480},
#ifndef _WIN32
                             {2, 1},     {1, 1}
#endif
};

INSTANTIATE_TEST_SUITE_P(Sizes, ExploreAtSize, ::testing::ValuesIn(sizes), [](const auto& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
});

class Explore : public FreshExplorer<::testing::Test> {};

TEST_F(Explore, EveryViewLeavesTheStateTheOrdinaryFrameLeaves)
{
    squareX = 1.0F;
    squareY = -1.0F;
    display();
    drawFrame();
    const std::vector<GLfloat> ordinary = glStateAfterAFrame();
    for (const bool markers : {false, true}) {
        for (const bool switches : {false, true}) {
            for (const View view :
                 {View::stencil, View::depth, View::cubePass, View::squarePass, View::frame}) {
                // The whole frame, and the frame up to each of its steps.
                for (int step = 0; step <= 5; ++step) {
                    SCOPED_TRACE(std::string(viewName(view)) + (markers ? " with the lights" : "") +
                                 (switches ? ", t, m, e and the cube pass's GL_ALWAYS" : "") +
                                 ", step " + std::to_string(step));
                    explorer.view = view;
                    explorer.lightMarkers = markers;
                    explorer.testOff = switches;
                    explorer.maskShown = switches;
                    // (The square pass's comparison is the one a frame leaves.)
                    explorer.cubeTest = switches ? Comparison::always : Comparison::notequal;
                    explorer.erase = switches;
                    explorer.step = step;
                    exploreFrame();
                    EXPECT_EQ(glStateAfterAFrame(), ordinary);
                }
            }
        }
    }
}

// A run that switches every view on and off between arrow keys, against a
// run of the ordinary frame with the same keys: the same lights in every
// frame, and once back, the same pictures.
TEST_F(Explore, AnyViewOnAndOffAgainGivesTheFramesOfARunThatNeverSwitched)
{
    const int arrows[] = {GLUT_KEY_RIGHT, GLUT_KEY_UP, GLUT_KEY_UP, GLUT_KEY_LEFT};
    const unsigned char switches[] = {'s', 'd', 't', 'm', '1', '2', 'l'};
    const auto run = [&](bool explore) {
        resetExplorer();
        squareX = 2.0F;
        squareY = 1.0F;
        std::vector<Picture> pictures;
        std::vector<std::vector<GLfloat>> lights;
        for (int i = 0; i < 7; ++i) {
            for (int k = 0; k < 5; ++k) {
                specialKeys(arrows[i % 4], 0, 0);
            }
            if (explore) {
                const unsigned char key = switches[i];
                tap(key);
                exploreFrame();
                tap(key == '1' || key == '2' ? '0' : key);
            } else {
                drawFrame();
            }
            lights.emplace_back(lastLight0, lastLight0 + 4);
            lights.back().insert(lights.back().end(), lastLight1, lastLight1 + 4);
            for (int frame = 0; frame < 2; ++frame) {
                pictures.push_back(explore ? exploreFrame() : drawFrame());
                lights.emplace_back(lastLight0, lastLight0 + 4);
                lights.back().insert(lights.back().end(), lastLight1, lastLight1 + 4);
            }
        }
        return std::make_pair(pictures, lights);
    };
    const auto ordinary = run(false);
    const auto switched = run(true);
    EXPECT_EQ(explorer.view, View::frame);
    EXPECT_FALSE(explorer.lightMarkers);
    EXPECT_EQ(switched.second, ordinary.second);
    ASSERT_EQ(switched.first.size(), ordinary.first.size());
    for (std::size_t i = 0; i < ordinary.first.size(); ++i) {
        EXPECT_EQ(switched.first[i].rgb, ordinary.first[i].rgb) << "frame " << i;
    }
}

TEST_F(Explore, PausedFramesAreIdenticalAndEachStepTurnsTheCubeTwoDegrees)
{
    squareX = 1.0F;
    squareY = 2.0F;
    angle = 40.0F;
    exploreFrame();
    tap(' ');
    ASSERT_TRUE(explorer.paused);
    const Picture paused = exploreFrame();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(exploreFrame().rgb, paused.rgb);
    }
    EXPECT_EQ(angle, 42.0F);

    tap('n');
    EXPECT_EQ(angle, 44.0F);
    const Picture stepped = exploreFrame();
    EXPECT_EQ(exploreFrame().rgb, stepped.rgb);
    angle = 44.0F;
    EXPECT_EQ(drawFrame().rgb, stepped.rgb);

    // Steps wrap within the turn as the spin does.
    angle = 358.0F;
    tap('n');
    EXPECT_EQ(angle, 0.0F);

    tap(' ');
    EXPECT_FALSE(explorer.paused);
    tap('n');
    EXPECT_EQ(angle, 0.0F);  // no step while it runs: the frames take them
    exploreFrame();
    EXPECT_EQ(angle, 2.0F);
}

// Where the cubes' perspective puts a point of eye space with z = 0, in
// pixels of a 500 x 500 window.
double pixelOf(float eye)
{
    const double focal = 1.0 / std::tan(std::atan(1.0) * 40.0 / 45.0);
    return 250.0 + 250.0 * focal * eye / 5.0;
}

// A light's marker as a learner reads it: a 27-pixel white square with a
// black rim two pixels wide, and the light's number in its middle, black
// blocks of 3 x 3 pixels in a 3 x 5 pattern.
bool markerAt(const Picture& picture, int left, int bottom, int number)
{
    const char* const patterns[2][5] = {{"###", "#.#", "#.#", "#.#", "###"},
                                        {".#.", "##.", ".#.", ".#.", "###"}};
    for (int dy = 0; dy < 27; ++dy) {
        for (int dx = 0; dx < 27; ++dx) {
            bool black = dx < 2 || dy < 2 || dx >= 25 || dy >= 25;
            const int column = (dx - 9) / 3;
            const int row = (26 - dy - 6) / 3;  // from the top
            if (dx >= 9 && dx < 18 && dy >= 6 && dy < 21) {
                black = patterns[number][row][column] == '#';
            }
            const Rgb c = colourAt(picture, left + dx, bottom + dy);
            const int want = black ? 0 : 255;
            if (c.r != want || c.g != want || c.b != want) {
                return false;
            }
        }
    }
    return true;
}

struct Found {
    int count = 0;
    double x = 0.0;  // the marker's centre
    double y = 0.0;
};

Found findMarker(const Picture& picture, int number)
{
    Found found;
    for (int y = 0; y + 27 <= picture.height; ++y) {
        for (int x = 0; x + 27 <= picture.width; ++x) {
            if (markerAt(picture, x, y, number)) {
                ++found.count;
                found.x = x + 13.5;
                found.y = y + 13.5;
            }
        }
    }
    return found;
}

struct MarkerCase {
    float x;
    float y;
    int key;  // the arrow pressed once the marker is seen
};

class LightMarkers : public FreshExplorer<::testing::TestWithParam<MarkerCase>> {};

// Light 0 stands 3√2 above the diamond's anchor, light 1 as far below it (in
// the space the diamond leaves); both are always marked, each with its
// number, wholly inside the window: where the light is when it is in view,
// else at the window's edge on the way to it, an arrow beyond pointing there.
// The markers follow the lights, one frame behind the keys.
TEST_P(LightMarkers, AreNumberedAlwaysShownAndFollowTheLights)
{
    const MarkerCase c = GetParam();
    squareX = c.x;
    squareY = c.y;
    tap('l');
    exploreFrame();
    const auto expectMarkers = [](const Picture& picture, float x, float y) {
        for (int number = 0; number <= 1; ++number) {
            SCOPED_TRACE("light " + std::to_string(number));
            const double lightX = pixelOf(x);
            const double lightY =
                pixelOf(number == 0 ? y + 3.0F * markerRoot2 : y - 3.0F * markerRoot2);
            const Found found = findMarker(picture, number);
            ASSERT_EQ(found.count, 1);
            const bool inView =
                lightX >= 0.0 && lightX <= 500.0 && lightY >= 0.0 && lightY <= 500.0;
            if (inView) {
                EXPECT_NEAR(found.x, std::clamp(lightX, 13.5, 486.5), 0.75);
                EXPECT_NEAR(found.y, std::clamp(lightY, 13.5, 486.5), 0.75);
                continue;
            }
            // On the line from the centre to the light, near the edge, with the
            // arrow's black just beyond the marker.
            const double dx = lightX - 250.0;
            const double dy = lightY - 250.0;
            const double across = (found.x - 250.0) * dy - (found.y - 250.0) * dx;
            EXPECT_LT(std::abs(across) / std::hypot(dx, dy), 1.5);
            EXPECT_GT((found.x - 250.0) * dx + (found.y - 250.0) * dy, 0.0);
            const double edge = std::min({found.x, found.y, 500.0 - found.x, 500.0 - found.y});
            EXPECT_LT(edge, 40.0);
            const double length = std::hypot(dx, dy);
            const Rgb arrow = colourAt(picture, static_cast<int>(found.x + dx / length * 28.0),
                                       static_cast<int>(found.y + dy / length * 28.0));
            EXPECT_TRUE(arrow.r == 0 && arrow.g == 0 && arrow.b == 0)
                << arrow.r << " " << arrow.g << " " << arrow.b;
        }
    };
    {
        SCOPED_TRACE("before the key");
        expectMarkers(exploreFrame(), c.x, c.y);
    }
    specialKeys(c.key, 0, 0);
    const float x = squareX;
    const float y = squareY;
    {
        SCOPED_TRACE("the frame after the key");
        expectMarkers(exploreFrame(), c.x, c.y);
    }
    {
        SCOPED_TRACE("the next frame");
        expectMarkers(exploreFrame(), x, y);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Positions, LightMarkers,
    ::testing::Values(MarkerCase{1.0F, -2.0F, GLUT_KEY_RIGHT}, MarkerCase{-2.0F, 3.0F, GLUT_KEY_UP},
                      MarkerCase{0.4F, 1.4F, GLUT_KEY_LEFT}, MarkerCase{5.0F, 3.0F, GLUT_KEY_DOWN},
                      MarkerCase{0.0F, 0.0F, GLUT_KEY_RIGHT},
                      MarkerCase{-6.0F, -1.0F, GLUT_KEY_LEFT}),
    [](const auto& info) {
        const int key = info.param.key;
        const char* arrow = key == GLUT_KEY_RIGHT  ? "right"
                            : key == GLUT_KEY_UP   ? "up"
                            : key == GLUT_KEY_DOWN ? "down"
                                                   : "left";
        return "x" + nameOf(info.param.x) + "_y" + nameOf(info.param.y) + "_" + arrow;
    });

struct ArrowCase {
    float x;  // the diamond's anchor
    float y;
    int light;  // the light out of view whose arrow is looked at
};

class LightArrows : public FreshExplorer<::testing::TestWithParam<ArrowCase>> {};

// An out-of-view light's arrow, in every view: the pixels the markers change
// beyond its marker (found intact) make a shape that shows (over black, white
// or colour alike), clearly longer than it is wide, whose tip (the changed
// pixel farthest from the marker's centre) lies within 15 degrees of the way
// to where the light projects.
TEST_P(LightArrows, StandOutInEveryViewAndPointAtTheLight)
{
    const ArrowCase c = GetParam();
    squareX = c.x;
    squareY = c.y;
    explorer.paused = true;
    // The lights follow the diamond one frame behind.
    exploreFrame();
    const double lightX = pixelOf(c.x);
    const double lightY =
        pixelOf(c.light == 0 ? c.y + 3.0F * markerRoot2 : c.y - 3.0F * markerRoot2);
    ASSERT_FALSE(lightX >= 0.0 && lightX <= 500.0 && lightY >= 0.0 && lightY <= 500.0);
    for (const View view :
         {View::frame, View::cubePass, View::squarePass, View::stencil, View::depth}) {
        SCOPED_TRACE(viewName(view));
        explorer.view = view;
        explorer.lightMarkers = false;
        const Picture plain = exploreFrame();
        explorer.lightMarkers = true;
        const Picture marked = exploreFrame();
        const Found marker = findMarker(marked, c.light);
        ASSERT_EQ(marker.count, 1);
        const Found other = findMarker(marked, 1 - c.light);
        ASSERT_GT(std::hypot(other.x - marker.x, other.y - marker.y), 100.0);
        const double wantX = lightX - marker.x;
        const double wantY = lightY - marker.y;
        const double want = std::hypot(wantX, wantY);
        int changed = 0;
        double tipX = 0.0;
        double tipY = 0.0;
        double farthest = 0.0;
        double alongLeast = 1e9;
        double alongMost = -1e9;
        double acrossLeast = 1e9;
        double acrossMost = -1e9;
        for (int y = 0; y < 500; ++y) {
            for (int x = 0; x < 500; ++x) {
                const double dx = x + 0.5 - marker.x;
                const double dy = y + 0.5 - marker.y;
                const bool onMarker = std::abs(dx) < 14.0 && std::abs(dy) < 14.0;
                const Rgb before = colourAt(plain, x, y);
                const Rgb after = colourAt(marked, x, y);
                const bool unchanged =
                    before.r == after.r && before.g == after.g && before.b == after.b;
                if (onMarker || std::hypot(dx, dy) > 60.0 || unchanged) {
                    continue;
                }
                ++changed;
                const double along = (dx * wantX + dy * wantY) / want;
                const double across = (dy * wantX - dx * wantY) / want;
                alongLeast = std::min(alongLeast, along);
                alongMost = std::max(alongMost, along);
                acrossLeast = std::min(acrossLeast, across);
                acrossMost = std::max(acrossMost, across);
                if (std::hypot(dx, dy) > farthest) {
                    farthest = std::hypot(dx, dy);
                    tipX = dx;
                    tipY = dy;
                }
            }
        }
        EXPECT_GT(changed, 100);
        EXPECT_GT(alongMost - alongLeast, 1.5 * (acrossMost - acrossLeast));
        const double turn = std::atan2(tipX * wantY - tipY * wantX, tipX * wantX + tipY * wantY);
        EXPECT_LT(std::abs(turn) * 45.0 / std::atan(1.0), 15.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Directions, LightArrows,
                         ::testing::Values(ArrowCase{5.0F, 3.0F, 0}, ArrowCase{-5.0F, -5.0F, 1},
                                           ArrowCase{5.0F, 3.0F, 1}, ArrowCase{-5.0F, -5.0F, 0},
                                           ArrowCase{4.0F, 0.0F, 0}, ArrowCase{4.0F, 0.0F, 1},
                                           ArrowCase{0.0F, 0.0F, 0}, ArrowCase{0.0F, 0.0F, 1},
                                           ArrowCase{-3.0F, 2.0F, 0}, ArrowCase{6.0F, -1.0F, 1},
                                           ArrowCase{-6.0F, -1.0F, 0}),
                         [](const auto& info) {
                             const auto nameOf = [](float v) {
                                 const int tenths = static_cast<int>(std::lround(v * 10.0F));
                                 return (tenths < 0 ? "m" : "") +
                                        std::to_string(std::abs(tenths) / 10);
                             };
                             return "x" + nameOf(info.param.x) + "_y" + nameOf(info.param.y) +
                                    "_light" + std::to_string(info.param.light);
                         });

struct TitleCase {
    std::string keys;
    const char* shown;
};

class ExploreTitle : public FreshExplorer<::testing::TestWithParam<TitleCase>> {};

// The title names what changes what the window shows: a pause only where the
// spinning cube shows, a pass's comparison only where that pass shows, has
// run and draws otherwise than the program's, a step where it changes the
// picture or holds a spin that shows.
TEST_P(ExploreTitle, NamesWhatChangesTheWindow)
{
    type(GetParam().keys);
    EXPECT_EQ(explorerTitle(), std::string(windowTitle) + GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ExploreTitle,
    ::testing::Values(
        TitleCase{"", ""}, TitleCase{"s", " [stencil buffer]"}, TitleCase{"ss", ""},
        TitleCase{"1", " [cube pass alone]"}, TitleCase{"2", " [square pass alone]"},
        TitleCase{"20", ""}, TitleCase{"1s", " [stencil buffer]"},
        TitleCase{"1ss", " [cube pass alone]"}, TitleCase{"s2", " [square pass alone]"},
        TitleCase{" ", " [paused]"}, TitleCase{"l", " [lights]"},
        TitleCase{"SL", " [stencil buffer, lights]"}, TitleCase{"s l", " [stencil buffer, lights]"},
        TitleCase{"2 nnn", " [square pass alone]"}, TitleCase{"qq", ""},
        TitleCase{"q", " [predict]"}, TitleCase{"d", " [depth buffer]"}, TitleCase{"dd", ""},
        TitleCase{"1dd", " [cube pass alone]"}, TitleCase{"sd", " [depth buffer]"},
        TitleCase{"ds", " [stencil buffer]"}, TitleCase{"d2", " [square pass alone]"},
        TitleCase{"t", " [test off]"}, TitleCase{"tt", ""}, TitleCase{"m", " [outlines]"},
        TitleCase{"p", " [lights as intended]"}, TitleCase{"pp", ""}, TitleCase{"r", ""},
        TitleCase{"2tm lp", " [square pass alone, test off, outlines, lights, lights as intended]"},
        TitleCase{"dtp", " [depth buffer, test off]"}, TitleCase{"st", " [stencil buffer]"},
        TitleCase{"c", " [cubes GL_GEQUAL]"}, TitleCase{presses('c', 3), " [cubes GL_NEVER]"},
        TitleCase{presses('c', 7), ""}, TitleCase{presses('c', 8), ""},
        TitleCase{presses('v', 6), " [square GL_NEVER]"},
        TitleCase{"1" + presses('v', 5), " [cube pass alone]"},
        TitleCase{"t" + presses('c', 3), " [test off]"},
        TitleCase{presses('c', 3) + ".", " [step 1]"}, TitleCase{"e", " [stencil cleared]"},
        TitleCase{"ee", ""}, TitleCase{"se", " [stencil buffer, stencil cleared]"},
        TitleCase{"me", " [stencil cleared]"}, TitleCase{"1cvvet", " [cube pass alone]"},
        TitleCase{"cver", ""}, TitleCase{".", " [step 1]"}, TitleCase{presses('.', 4), " [step 4]"},
        TitleCase{presses('.', 5), " [step 5]"}, TitleCase{presses('.', 6), ""},
        TitleCase{",", " [step 5]"}, TitleCase{".,,", " [step 1]"}, TitleCase{"..0", ""},
        TitleCase{" .", " [step 1]"}, TitleCase{" " + presses('.', 6), " [paused]"},
        TitleCase{". ", " [step 1]"}, TitleCase{presses('.', 5) + " ", " [spin on]"},
        TitleCase{"s" + presses('.', 3), " [stencil buffer]"},
        TitleCase{"c" + presses('.', 4), " [cubes GL_GEQUAL, step 4]"}),
    [](const auto& info) {
        // The keys typed, one after another; "none" for none.
        std::string name;
        for (const char key : info.param.keys) {
            name += (name.empty() ? "" : "_") + (key == ' '   ? std::string("Space")
                                                 : key == '.' ? std::string("Next")
                                                 : key == ',' ? std::string("Previous")
                                                              : std::string(1, key));
        }
        return name.empty() ? std::string("none") : name;
    });

// The keys the explorer answers are the key table's (which --help and the
// page's buttons list), in either case: each changes what is shown, the spin
// or the mask, from a paused frame, a paused cube pass or an edited mask;
// every other character goes to the ordinary handler, which ignores it.
TEST_F(Explore, AnswersTheKeysOfTheKeyTableAndNoOthers)
{
    std::string listed;
    for (const KeyText& key : keyTexts) {
        if (key.explore && key.code != '\0') {
            listed += key.code;
        }
    }
    ASSERT_EQ(listed.size(), 28U);
    for (int c = 1; c < 256; ++c) {
        if (c == 27) {
            continue;  // Escape ends the process
        }
        const auto key = static_cast<unsigned char>(c);
        bool answered = false;
        for (const char* start : {" ", " 1", " c"}) {
            resetExplorer();
            for (const char* k = start; *k != '\0'; ++k) {
                if (*k == 'c') {
                    pointerPressed(10, 10);  // a click: a cell flipped
                    pointerReleased();
                    exploreFrame();
                } else {
                    tap(static_cast<unsigned char>(*k));
                }
            }
            const ExplorerState before = explorer;
            const float spin = angle;
            tap(key);
            answered = answered || explorer != before || angle != spin || prediction.on;
            EXPECT_EQ(squareX, 0.0F);
            EXPECT_EQ(squareY, 0.0F);
        }
        const bool inTable = listed.find(static_cast<char>(std::tolower(key))) != std::string::npos;
        EXPECT_EQ(answered, inTable) << "key " << c;
    }
}

// A held key repeats its press; a switch flips on the first press alone, and
// the next press after the key is let go flips it back.
TEST_F(Explore, HeldKeysGiveADefiniteState)
{
    for (const unsigned char key : {'s', ' ', 'l', 'd', 't', 'm', 'p', 'e'}) {
        SCOPED_TRACE(std::string(1, static_cast<char>(key)));
        const std::string before = explorerTitle();
        for (int i = 0; i < 7; ++i) {
            exploreKeyboard(key, 0, 0);
        }
        exploreKeyboardUp(key, 0, 0);
        const std::string on = explorerTitle();
        EXPECT_NE(on, before);
        for (int i = 0; i < 6; ++i) {
            exploreKeyboard(key, 0, 0);
        }
        exploreKeyboardUp(key, 0, 0);
        EXPECT_EQ(explorerTitle(), before);
    }
    // A held arrow still moves the diamond once per press.
    for (int i = 0; i < 5; ++i) {
        specialKeys(GLUT_KEY_RIGHT, 0, 0);
    }
    EXPECT_EQ(squareX, 1.0F);
}

}  // namespace
