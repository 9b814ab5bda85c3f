/*
 * Copies an X window's contents into a picture and finds the window's place on the root window.
 * Each request runs inside withDisplay, which opens a connection, silences X errors for the
 * duration and closes it again. The results start out empty and are filled in only when the
 * requests succeed, so a missing display or a vanished window gives an empty picture or a default
 * Geometry. The overloads that take a string convert it with id first.
 */
#include "support/screenshot.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>

namespace {

// A window may go away between two requests; that is an answer, not an
// error that should end the program.
int ignoreErrors(Display* /*x11*/, XErrorEvent* /*error*/)
{
    return 0;
}

// Counts the zero bits below the mask's lowest set bit: 0xff00 gives 8. Zero is tested for first,
// because shifting it would never end the loop.
int shiftOf(unsigned long mask)
{
    int shift = 0;
    while (mask != 0 && (mask & 1U) == 0) {
        mask >>= 1U;
        ++shift;
    }
    return shift;
}

// Runs `use` on a connection of its own to DISPLAY, errors ignored.
template <class Use> void withDisplay(Use use)
{
    Display* x11 = XOpenDisplay(nullptr);
    if (x11 == nullptr) {
        return;
    }
    // Xlib has one error handler for the whole process, so the previous one is kept and put back.
    const auto previous = XSetErrorHandler(ignoreErrors);
    use(x11);
    // Waits until the server has dealt with the requests sent, so that a late error still reaches
    // ignoreErrors and not the restored handler.
    XSync(x11, False);
    XSetErrorHandler(previous);
    XCloseDisplay(x11);
}

Window id(const std::string& window)
{
    // Base 0 lets the prefix decide: "0x1f" and "31" name the same window. Text that does not
    // begin with a number makes std::stoul throw.
    return window.empty() ? None : std::stoul(window, nullptr, 0);
}

}  // namespace

Picture screenshot(unsigned long window)
{
    Picture picture;
    withDisplay([&](Display* x11) {
        XWindowAttributes attributes{};
        // XGetImage needs a viewable window, so one that is unmapped, or has an unmapped ancestor,
        // leaves the picture empty.
        if (XGetWindowAttributes(x11, window, &attributes) == 0 ||
            attributes.map_state != IsViewable) {
            return;
        }
        XImage* image = XGetImage(x11, window, 0, 0, static_cast<unsigned>(attributes.width),
                                  static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
        // The window can still vanish or move partly off the screen after the check above, and the
        // request then fails.
        if (image == nullptr) {
            return;
        }
        const unsigned long masks[3] = {image->red_mask, image->green_mask, image->blue_mask};
        const int shifts[3] = {shiftOf(masks[0]), shiftOf(masks[1]), shiftOf(masks[2])};
        picture.width = image->width;
        picture.height = image->height;
        picture.rgb.resize(3 * static_cast<std::size_t>(image->width) *
                           static_cast<std::size_t>(image->height));
        for (int row = 0; row < image->height; ++row) {
            // X gives the top row first; pictures keep the bottom row first.
            unsigned char* out =
                &picture.rgb[3 * static_cast<std::size_t>(image->height - 1 - row) *
                             static_cast<std::size_t>(image->width)];
            for (int column = 0; column < image->width; ++column) {
                // The masks and shifts come from the image, so the order of the channels in the
                // pixel does not matter: with a green mask of 0xff00, 0x123456 gives 0x34.
                const unsigned long pixel = XGetPixel(image, column, row);
                for (int channel = 0; channel < 3; ++channel) {
                    *out++ = static_cast<unsigned char>((pixel & masks[channel]) >>
                                                        static_cast<unsigned>(shifts[channel]));
                }
            }
        }
        XDestroyImage(image);
    });
    return picture;
}

Picture screenshot(const std::string& window)
{
    return screenshot(id(window));
}

Geometry geometry(unsigned long window)
{
    Geometry g;
    withDisplay([&](Display* x11) {
        Window root = None;
        int x = 0;
        int y = 0;
        unsigned int width = 0;
        unsigned int height = 0;
        unsigned int border = 0;
        unsigned int depth = 0;
        if (XGetGeometry(x11, window, &root, &x, &y, &width, &height, &border, &depth) == 0) {
            return;
        }
        Window child = None;
        // XGetGeometry gives x and y relative to the parent, which may be a window manager's
        // frame. Translating the window's own corner replaces them with root coordinates.
        if (XTranslateCoordinates(x11, window, root, 0, 0, &x, &y, &child) == 0) {
            return;
        }
        // Assigned only after both requests succeed, so a failure never returns a half-filled
        // result.
        g = {x, y, static_cast<int>(width), static_cast<int>(height)};
    });
    return g;
}

Geometry geometry(const std::string& window)
{
    return geometry(id(window));
}
