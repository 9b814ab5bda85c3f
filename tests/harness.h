#pragma once

#include <GL/gl.h>

#include <vector>

// What a frame looked like just before its buffer swap.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;  // bottom row first, as GL reads it

    const unsigned char* at(int x, int y) const { return &rgb[3 * (y * width + x)]; }
};

struct Rgb {
    int r, g, b;
};

Rgb colourAt(const Picture& picture, int x, int y);
bool isYellow(Rgb c);
// The lit diamond: its reflectance is pure green, so red and blue stay dark.
bool isDiamond(Rgb c);
// The lit cubes: brown-orange, never without red.
bool isCube(Rgb c);

// Reads the colour buffer that is about to be shown.
Picture readPicture();
// The stencil buffer of the whole window, bottom row first.
std::vector<unsigned char> readStencil(int width, int height);

// Frames seen by the wrapped buffer swap, and the last one's picture.
extern int swapCount;
extern Picture lastPicture;
// Light positions (eye space) read in the last frame, before its swap.
extern GLfloat lastLight0[4];
extern GLfloat lastLight1[4];

// Runs one frame through the real display handler; returns its picture.
Picture drawFrame();

// Resizes the real window and pumps events until GLUT has reported the new
// size to the reshape handler.
void resizeWindow(int width, int height);

// Lets GLUT handle whatever events are waiting.
void pumpEvents();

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

// 1 inside the mask cell that covers the pixel centre, 0 elsewhere.
int expectedMask(int x, int y, int width, int height);

// Where the diamond with its anchor at (anchorX, anchorY) covers the centre
// of pixel (x, y) of a width x height window: 1 inside, 0 outside, -1 within
// a pixel of its edge, where rasterisation may go either way.
int expectedDiamond(float anchorX, float anchorY, int x, int y, int width, int height);

// Checks every pixel of a frame against the mask and the diamond: inside the
// cells only yellow or the diamond where it lies, outside them never the
// diamond. Returns the number of pixels that break it (and reports the first).
int countPictureFaults(const Picture& picture, float anchorX, float anchorY);

// Share of a mask cell's pixels that show the diamond; the cell is named by
// its lower-left corner in grid units.
double diamondCoverage(const Picture& picture, int cellX, int cellY);

// Puts the scene back where a fresh process starts it, at 500 x 500.
void resetScene();
