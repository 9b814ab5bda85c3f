#pragma once

// GLUT's character-key handler: Escape ends the program with status 0.
void keyboard(unsigned char key, int x, int y);

// GLUT's special-key handler: the arrow keys move the diamond.
void specialKeys(int key, int x, int y);
