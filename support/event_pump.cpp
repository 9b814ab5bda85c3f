/*
 * Runs GLUT's event handling in short bursts for a caller that keeps control, either until a
 * condition holds or for a fixed five rounds.
 */
#include "support/event_pump.h"

#include <GL/freeglut.h>

#include <chrono>
#include <thread>

bool pumpEventsUntil(const std::function<bool()>& done, double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    // The condition is tested before the deadline, so one that holds at the start handles no
    // events, and one met during the last sleep still counts.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        glutMainLoopEvent();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void pumpEvents()
{
    glFinish();
    for (int i = 0; i < 5; ++i) {
        glutMainLoopEvent();
    }
}
