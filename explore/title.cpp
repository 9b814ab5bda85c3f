/*
 * Turns the explorer's view and flags into a bracketed suffix on the window's title, and sends the
 * result on only when it has changed.
 */
#include <string>
#include <utility>

#include "explore/explore.h"
#include "platform/window.h"
#include "texts.h"

std::string explorerTitle()
{
    std::string on;
    const auto add = [&on](const char* what) {
        // An empty list means this is the first word, so it opens the bracket: the cube pass while
        // paused gives " [cube pass, paused", closed at the return.
        on += on.empty() ? " [" : ", ";
        on += what;
    };
    switch (explorer.view) {
    case View::stencil:
        add("stencil buffer");
        break;
    case View::depth:
        add("depth buffer");
        break;
    case View::cubePass:
        add("cube pass");
        break;
    case View::squarePass:
        add("square pass");
        break;
    case View::frame:
        break;
    }
    if (explorer.testOff) {
        add("stencil test off");
    }
    if (explorer.maskShown) {
        add("mask shown");
    }
    if (explorer.maskEdited) {
        add("mask edited");
    }
    if (explorer.paused) {
        add("paused");
    }
    if (explorer.lightMarkers) {
        add("lights");
    }
    if (explorer.lightsAsIntended) {
        add("lights as intended");
    }
    return on.empty() ? std::string(windowTitle) : windowTitle + on + "]";
}

void updateTitle()
{
    // Lives across calls and starts empty, so the first non-empty title is sent.
    static std::string shown;
    std::string now = explorerTitle();
    if (now != shown) {
        setWindowTitle(now.c_str());
        shown = std::move(now);
    }
}
