#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/event_pump.h"
#include "support/readback.h"
#include "tests/scene_picture.h"

// Fails the running test with the name of every GL error pending, saying
// what ran before. The harness calls it after every frame and reshape.
void expectNoGlError(const char* after);

// The scene's reshape handler, then expectNoGlError(); the harness registers
// it with GLUT in place of reshape, and a test that puts in another handler
// puts this one back.
void checkedReshape(int width, int height);

// Frames seen by the wrapped buffer swap, and the last one's picture.
extern int swapCount;
extern Picture lastPicture;
extern std::vector<float> lastDepth;
// Light positions (eye space) read in the last frame, before its swap.
extern GLfloat lastLight0[4];
extern GLfloat lastLight1[4];

// Runs one frame through the real display handler; returns its picture.
Picture drawFrame();

// Resizes the real window and pumps events until GLUT has reported the new
// size to the reshape handler.
void resizeWindow(int width, int height);

// What the test process observed while starting up.
struct StartUp {
    float aspectAtFirstFrame = -1.0F;
    float angleAtFirstFrame = -1.0F;
    bool maskPresentAtFirstFrame = false;
    Picture firstPicture;
    int argcAfterInit = 0;
    std::vector<const char*> argvAfterInit;
};
extern StartUp startUp;

// Puts the scene back where a fresh process starts it, at 500 x 500.
void resetScene();

// A test that starts and ends with the scene as a fresh process starts it,
// at 500 x 500; Base is ::testing::Test, or ::testing::TestWithParam<T> for
// a table of cases.
template <class Base = ::testing::Test> class FreshScene : public Base {
protected:
    void SetUp() override { resetScene(); }
    void TearDown() override { resetScene(); }
};

// A number as a part of a test case's name, which allows letters, digits
// and underscores only: 2.6 is "2p6", -1.2 is "m1p2".
std::string nameOf(float value);
