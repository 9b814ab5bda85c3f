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

// The steps of a frame and of a resize.
void buildStencilMask();
// Projection = the mask grid, 0..10 across and up the whole viewport; leaves
// the matrix mode at modelview.
void loadMaskGrid();
void setupLighting();
void setupProjection();
// Draws both cubes, then takes one spin step.
void drawCubes();
void drawCube();
// One frame's spin step, 2 degrees.
void advanceSpin();
void drawSquare();
