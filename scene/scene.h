#pragma once

// The scene's process-wide state. Only the GLUT thread touches it, one
// handler at a time, so nothing guards it.
extern float aspect;   // viewport width / height, for the perspective
extern float angle;    // spin of the first cube about its vertical axis, degrees
extern float squareX;  // diamond's anchor corner, in mask-grid units
extern float squareY;

// Handlers registered with GLUT.
void reshape(int width, int height);
void display();

// Set once, right after the window and its context exist.
void initRenderState();

// One frame without its swap, in the order every frame takes: the colour and
// depth buffers cleared (the stencil buffer keeps the mask), the lights, the
// projection, the cube pass, the square pass. The clear, the lights and the
// two passes are the steps given, so that the explorer can wrap or replace
// them; display() gives the ordinary ones, then takes the spin step and swaps.
// Each step's line is marked `// step: id` with its row's id in the
// explorer's table of steps, which cuts the lines it shows by these marks.
void renderFrame(void (*clear)(), void (*lighting)(), void (*cubePass)(), void (*squarePass)());

// The mask's grid: this many cells across and up the whole viewport, every
// other one open in both directions.
constexpr int maskGridSize = 10;

// The steps of a frame and of a resize.
void buildStencilMask();
// The mask's 25 cells through the mask grid, with whatever stencil function,
// operations and write mask are current, so that the explorer can write the
// mask with calls of its own.
void drawMaskCells();
// The frame's clear: colour and depth, not the stencil buffer.
void clearFrame();
// Projection = the mask grid, 0..maskGridSize across and up the whole
// viewport; leaves the matrix mode at modelview.
void loadMaskGrid();
void setupLighting();
void setupProjection();
// Draws both cubes at the current spin; the spin itself is left alone.
void drawCubes();
// Each pass is its stencil comparison (one glStencilFunc call) and then the
// rest of the pass, so that the explorer can make a comparison of its own and
// run the rest as the program does.
void drawCubesAfterTheTest();
// Multiplies the modelview by where the cube pass puts cube `which` (0 the
// spinning cube, 1 the still one), so that the explorer can find their
// corners; the cube model spans -1..1 on each axis.
void placeCube(int which);
// One frame's spin step, 2 degrees, taken after the frame's passes.
void advanceSpin();
void drawSquare();
void drawSquareAfterTheTest();
