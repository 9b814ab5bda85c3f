#pragma once

#include <string>

// The explorer (`stencil-demo --explore`): the same scene, with keys that
// show the stencil buffer, either pass alone, pause and step the spin and
// mark the lights. Every view draws the whole ordinary frame, so that the
// GL state it leaves, which the next frame's lights ride on, is the
// ordinary frame's.

enum class View {
    frame,       // both passes: the ordinary frame
    cubePass,    // the cube pass alone
    squarePass,  // the square pass alone
    stencil,     // the stencil buffer, 1 white and 0 black
};

struct ExplorerState {
    View view = View::frame;
    View passView = View::frame;  // what `s` goes back to
    bool paused = false;
    bool lightMarkers = false;
};
extern ExplorerState explorer;

// Whether the command line asks for the explorer (`--explore`). The word is
// left where it is: GLUT ignores a word it does not know.
bool explorerAsked(int argc, char** argv);

// Once the ordinary start-up is done: the explorer's display, idle and
// keyboard handlers in place of the ordinary ones, and the title.
void startExplorer();

// The explorer's frame: the scene's frame with the passes that are not shown
// run with their colour and depth writes masked, the spin step unless
// paused, then what the view draws over it, then the swap.
void exploreDisplay();

// The explorer's character keys; Escape and every other key as ordinarily.
void exploreKeyboard(unsigned char key, int x, int y);
void exploreKeyboardUp(unsigned char key, int x, int y);

// The window's title for the current state, as ISO 8859-1 bytes: the
// ordinary title, then what is on, in brackets.
std::string explorerTitle();

// Drawn over a finished frame, each leaving every matrix, switch, stencil
// setting, the lights, the material and the current colour and normal as it
// found them.
void drawStencilView();
void drawLightMarkers();
