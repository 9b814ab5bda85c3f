#include "tests/harness.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/window.h"
#include "scene/scene.h"
#include "support/event_pump.h"
#include "support/probe.h"
#include "support/swap_hook.h"
#include "tests/own_display.h"

int swapCount = 0;
Picture lastPicture;
std::vector<float> lastDepth;
GLfloat lastLight0[4];
GLfloat lastLight1[4];
StartUp startUp;

namespace {

const char* glErrorName(GLenum error)
{
    switch (error) {
    case GL_INVALID_ENUM:
        return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE:
        return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION:
        return "GL_INVALID_OPERATION";
    case GL_STACK_OVERFLOW:
        return "GL_STACK_OVERFLOW";
    case GL_STACK_UNDERFLOW:
        return "GL_STACK_UNDERFLOW";
    case GL_OUT_OF_MEMORY:
        return "GL_OUT_OF_MEMORY";
    default:
        return "an unknown GL error";
    }
}

}  // namespace

void expectNoGlError(const char* after)
{
    // GL keeps one flag per kind of error until it is read: take them all.
    for (int i = 0; i < 8; ++i) {
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR) {
            return;
        }
        ADD_FAILURE() << glErrorName(error) << " (0x" << std::hex << error << std::dec << ") after "
                      << after;
    }
}

void checkedReshape(int width, int height)
{
    reshape(width, height);
    expectNoGlError("a reshape");
}

namespace {

// Every swap, the display handler's included, comes through here first.
void readTheFrame()
{
    // Before the harness reads anything back, so that an error is the frame's.
    expectNoGlError("a frame");
    ++swapCount;
    lastPicture = readPicture();
    lastDepth = readDepth(lastPicture.width, lastPicture.height);
    glGetLightfv(GL_LIGHT0, GL_POSITION, lastLight0);
    glGetLightfv(GL_LIGHT1, GL_POSITION, lastLight1);
    if (swapCount == 1) {
        startUp.aspectAtFirstFrame = aspect;
        startUp.angleAtFirstFrame = angle;
        const int width = lastPicture.width;
        const int height = lastPicture.height;
        startUp.maskPresentAtFirstFrame =
            probeStencil({0, 0, width, height}, [width, height](int x, int y) {
                return expectedMask(x, y, width, height);
            }).passed();
        startUp.firstPicture = lastPicture;
    }
}

}  // namespace

Picture drawFrame()
{
    const int before = swapCount;
    display();
    EXPECT_EQ(swapCount, before + 1);
    return lastPicture;
}

void resizeWindow(int width, int height)
{
    // Mesa's software drawable notices a new window size only once what was
    // drawn since the last swap has been swapped. The program always swaps
    // after a reshape; a test that called reshape itself may not have.
    swapWithoutHook();
    glutReshapeWindow(width, height);
    ASSERT_TRUE(pumpEventsUntil([width, height] {
        return glutGet(GLUT_WINDOW_WIDTH) == width && glutGet(GLUT_WINDOW_HEIGHT) == height;
    })) << "window never reached the size";
    // The size GLUT reports and the reshape call arrive together; let any
    // repaint the resize caused run too.
    pumpEvents();
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    ASSERT_EQ(viewport[2], width);
    ASSERT_EQ(viewport[3], height);
}

namespace {

// One window for the whole test process, opened by the program's own
// start-up code, with a few words on the command line that GLUT does not
// know and must leave alone.
class SceneWindow : public ::testing::Environment {
public:
    void SetUp() override
    {
        static char name[] = "scene-tests";
        static char unknown1[] = "--not-a-glut-option";
        static char unknown2[] = "word";
        static char* argv[] = {name, unknown1, unknown2, nullptr};
        int argc = 3;
        setSwapHook(readTheFrame);
        openWindow(&argc, argv);
        // In place of the scene's own, before GLUT reports the first size.
        glutReshapeFunc(checkedReshape);
        startUp.argcAfterInit = argc;
        for (int i = 0; i <= argc; ++i) {
            startUp.argvAfterInit.push_back(argv[i]);
        }
        // GoogleTest would answer a failed assertion here by skipping every
        // test, which CTest counts as no failure.
        if (!pumpEventsUntil([] { return swapCount > 0; })) {
            std::fprintf(stderr, "GLUT never asked for a first frame\n");
            std::exit(1);
        }
    }
};

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // A forked child would share the parent's X connection, and its exit
    // handlers would close the parent's window: re-run the binary instead.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (!ownDisplayForTests()) {
        return 1;
    }
    ::testing::AddGlobalTestEnvironment(new SceneWindow);
    return RUN_ALL_TESTS();
}

void resetScene()
{
    if (glutGet(GLUT_WINDOW_WIDTH) != 500 || glutGet(GLUT_WINDOW_HEIGHT) != 500) {
        resizeWindow(500, 500);
    }
    checkedReshape(500, 500);
    angle = 0.0F;
    squareX = 0.0F;
    squareY = 0.0F;
}

std::string nameOf(float value)
{
    std::ostringstream text;
    text << value;
    std::string name;
    for (const char c : text.str()) {
        name += c == '-' ? std::string("m") : c == '.' ? std::string("p") : std::string(1, c);
    }
    return name;
}
