#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "support/screenshot.h"
#include "tests/scene_picture.h"

// The command that starts the program under test (with the emulator that
// runs it first, where there is one); each test program names its own.
std::vector<std::string> programUnderTest();

// The real stencil-demo binary run as a separate process on the X server
// named by DISPLAY, judged only by what the window system shows.
class DemoProcess {
public:
    // Starts the binary with these arguments; `display` replaces DISPLAY
    // when it is not empty, and `environment` sets NAME=VALUE entries.
    // `command` replaces the binary under test (and the emulator that runs
    // it, where there is one) when it is not empty.
    explicit DemoProcess(const std::vector<std::string>& arguments = {},
                         const std::string& display = "",
                         const std::vector<std::string>& environment = {},
                         const std::vector<std::string>& command = {});
    ~DemoProcess();
    DemoProcess(const DemoProcess&) = delete;
    DemoProcess& operator=(const DemoProcess&) = delete;

    // Waits for the window to appear and show its first frame; its id, or
    // empty if it never did (or the process ended first).
    std::string waitForWindow();

    // True while the process has not ended.
    bool running();
    // Waits up to `seconds` for the process to end; its exit status, or -1
    // if it did not end (it is then killed), or 128 + signal.
    int waitForExit(double seconds);

    [[nodiscard]] pid_t pid() const { return pid_; }
    // Resident memory now, in KiB.
    [[nodiscard]] long residentKiB() const;
    // What the process wrote so far.
    [[nodiscard]] std::string standardOutput() const;
    [[nodiscard]] std::string standardError() const;

private:
    pid_t pid_ = -1;
    int status_ = -1;
    std::string outPath_;
    std::string errPath_;
};

// Runs a shell command; returns its standard output. `status` receives the
// exit status when given.
std::string run(const std::string& command, int* status = nullptr);

// xdotool on the given window.
void sendKeys(const std::string& window, const std::string& keys, int repeat = 1);
void resize(const std::string& window, int width, int height);

// The window's geometry once it has the given size, polled for up to five
// seconds (a resize reaches the window system on its own time); the last one
// seen if it never gets there.
Geometry waitForSize(const std::string& window, int width, int height);

void sleepSeconds(double seconds);

// Screenshots until the picture has the given size and matches the diamond
// at the given anchor: key events and resizes reach the program between
// frames, and a busy machine draws few of them. Gives up as soon as the
// picture has settled wrong (frames drawn, the diamond unchanged: every event
// sent before was handled), or after `seconds`. Returns the last picture;
// the caller's own checks say what was wrong with it.
Picture waitForPicture(const std::string& window, int width, int height, float x, float y,
                       double seconds = 15.0);

// The first screenshot that differs from `seen` (the spinning cube has
// turned: the program drew a frame since), or the last one taken if none
// does within `seconds`.
Picture waitForAnotherFrame(const std::string& window, const Picture& seen, double seconds = 5.0);

// Where `count` steps of 0.2 from `start` take a coordinate, each rounded to
// single precision as the program does.
float steps(int count, float start = 0.0F);
