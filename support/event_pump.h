#pragma once

#include <functional>

// Lets GLUT handle the window system's events until `done` holds, or until
// `seconds` have passed; whether `done` held. For programs that drive the
// scene themselves instead of entering glutMainLoop.
bool pumpEventsUntil(const std::function<bool()>& done, double seconds = 10.0);

// Lets GLUT handle whatever events are waiting, after GL has finished what
// it was given (a repaint or reshape they ask for runs too).
void pumpEvents();
