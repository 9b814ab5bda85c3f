/*
 * Runs a program as a separate process and drives it from outside. DemoProcess starts it with its
 * output going to temporary files, finds its window by process id and collects its exit status;
 * free functions send keys and sizes through xdotool and poll screenshots for the effect. Sending
 * does not wait for the program to react, so a test sends first and then calls one of the waiting
 * functions. These give back the last thing seen even when time runs out, so the caller still has
 * to check it.
 */
#include "tests/demo_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>

#include "support/x11_property.h"

namespace {

// mkstemp fills in the X's in place and creates the file; only the name is needed, so the
// descriptor is closed at once.
std::string temporaryFile(const char* stem)
{
    std::string path = std::string("/tmp/") + stem + "-XXXXXX";
    const int fd = mkstemp(path.data());
    if (fd >= 0) {
        close(fd);
    }
    return path;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

DemoProcess::DemoProcess(const std::vector<std::string>& arguments, const std::string& display,
                         const std::vector<std::string>& extraEnvironment,
                         const std::vector<std::string>& command)
    : outPath_(temporaryFile("demo-out")), errPath_(temporaryFile("demo-err"))
{
    std::vector<std::string> words = command.empty() ? programUnderTest() : command;
    words.insert(words.end(), arguments.begin(), arguments.end());
    const auto pointers = [](std::vector<std::string>& strings) {
        // The extra null ends the list, as the spawn call expects. The pointers lead into the
        // strings, so words and environment must stay unchanged until the spawn.
        std::vector<char*> result(strings.size() + 1, nullptr);
        std::transform(strings.begin(), strings.end(), result.begin(),
                       [](std::string& s) { return s.data(); });
        return result;
    };
    std::vector<char*> argv = pointers(words);

    std::vector<std::string> added = extraEnvironment;
    if (!display.empty()) {
        added.push_back("DISPLAY=" + display);
    }
    // What is added replaces what is inherited: the first of two entries
    // with one name is the one that counts.
    const auto replaced = [&added](const char* entry) {
        return std::any_of(added.begin(), added.end(), [entry](const std::string& mine) {
            // The name is compared together with its '=', so DISPLAY= does not match a longer name
            // such as DISPLAYS=. Each added entry must hold an '=': without one the length wraps
            // to 0 and matches everything.
            const std::size_t name = mine.find('=') + 1;
            return std::strncmp(entry, mine.c_str(), name) == 0;
        });
    };
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (!replaced(*entry)) {
            environment.emplace_back(*entry);
        }
    }
    environment.insert(environment.end(), added.begin(), added.end());
    std::vector<char*> envp = pointers(environment);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Files, unlike pipes, do not block the program when nobody reads, and can be looked at while
    // it runs. temporaryFile has created both, so O_CREAT is not needed.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath_.c_str(), O_WRONLY | O_TRUNC, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errPath_.c_str(), O_WRONLY | O_TRUNC, 0);
    // Looked up in PATH, for an emulator named without its directory.
    if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
        // Marks that nothing was started: running() is then false, so nothing is signalled or
        // waited for.
        pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
}

DemoProcess::~DemoProcess()
{
    // Waiting after the kill leaves no zombie behind, and the files go only after that.
    if (running()) {
        kill(pid_, SIGKILL);
        waitForExit(10.0);
    }
    std::remove(outPath_.c_str());
    std::remove(errPath_.c_str());
}

// Polls for up to 20 seconds and gives up early if the program exits; an empty string means no
// window was found.
std::string DemoProcess::waitForWindow()
{
    // The window is blank until its first frame, which has the background
    // and the cubes: more than one colour, whatever the colours.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline && running()) {
        // Wine's process has other windows too, a pixel or none in size.
        for (const unsigned long id : viewableWindowsOf(pid_)) {
            std::string found = std::to_string(id);
            if (hasMoreThanOneColour(screenshot(found))) {
                return found;
            }
        }
        sleepSeconds(0.05);
    }
    return "";
}

// The one place that collects the exit status; once status_ is 0 or more, waitpid is not asked
// again. The pid_ test matters too, as waitpid on -1 would take any child. Exit code 3 is kept as
// 3, death by SIGKILL (9) as 137.
bool DemoProcess::running()
{
    if (pid_ <= 0 || status_ >= 0) {
        return false;
    }
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return false;
    }
    return true;
}

// Past the deadline the program is killed and reaped and the result is -1, although status_ then
// holds how it really ended.
int DemoProcess::waitForExit(double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    while (running()) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid_, SIGKILL);
            while (running()) {
                sleepSeconds(0.01);
            }
            return -1;
        }
        sleepSeconds(0.01);
    }
    return status_;
}

long DemoProcess::residentKiB() const
{
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            // The label is 6 characters long; strtol skips the blanks after it and stops at the
            // unit, so "VmRSS:  5120 kB" gives 5120.
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

std::string DemoProcess::standardOutput() const
{
    return readFile(outPath_);
}

std::string DemoProcess::standardError() const
{
    return readFile(errPath_);
}

// Runs the command through the shell, so quoting is up to the caller, and returns its standard
// output. status may be null; it gets -1 if the pipe cannot be opened or the shell ends by a
// signal.
std::string run(const std::string& command, int* status)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        if (status != nullptr) {
            *status = -1;
        }
        return output;
    }
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        output.append(buffer.data(), n);
    }
    const int result = pclose(pipe);
    if (status != nullptr) {
        *status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    }
    return output;
}

void sendKeys(const std::string& window, const std::string& keys, int repeat)
{
    // The key-up of an Escape may find the window already gone: that is the
    // point, so xdotool's complaint about it is not ours to judge.
    run("xdotool key --window " + window + " --delay 1 --repeat " + std::to_string(repeat) + " " +
        keys + " 2>/dev/null");
}

void resize(const std::string& window, int width, int height)
{
    run("xdotool windowsize " + window + " " + std::to_string(width) + " " +
        std::to_string(height) + " 2>/dev/null");
}

void sleepSeconds(double seconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<long>(seconds * 1000)));
}

Geometry waitForSize(const std::string& window, int width, int height)
{
    Geometry g = geometry(window);
    // At most 100 further looks, 0.05 seconds apart: about 5 seconds, also for a window that is
    // gone.
    for (int i = 0; i < 100 && (g.width != width || g.height != height); ++i) {
        sleepSeconds(0.05);
        g = geometry(window);
    }
    return g;
}

namespace {

// The picture with everything but the diamond blacked out: it changes only
// when the program handles a key or a resize, while the spinning cube
// changes the rest with every frame.
std::vector<unsigned char> diamondOnly(const Picture& picture)
{
    std::vector<unsigned char> pixels(picture.rgb.size(), 0);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (isDiamond(colourAt(picture, x, y))) {
                // The pixel's offset in the bytes, so that the copy keeps it in the same place.
                const std::size_t at = picture.at(x, y) - picture.rgb.data();
                std::copy(picture.at(x, y), picture.at(x, y) + 3,
                          pixels.begin() + static_cast<long>(at));
            }
        }
    }
    return pixels;
}

}  // namespace

// Returns at once with a faultless picture. The other ways out, when the window is gone, the
// drawing has settled or time is up, hand back a picture that may still be wrong.
Picture waitForPicture(const std::string& window, int width, int height, float x, float y,
                       double seconds)
{
    // Once several frames have been drawn over the same diamond, every event
    // sent before has been handled, and a wrong picture will stay wrong. A
    // window too small to show the cube turning settles after a while instead.
    constexpr int framesToSettle = 3;
    const auto now = [] { return std::chrono::steady_clock::now(); };
    const auto deadline = now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    Picture picture = screenshot(window);
    auto unchangedSince = now();
    int settled = 0;
    while (now() < deadline) {
        if (picture.width == width && picture.height == height &&
            checkPicture(picture, x, y).faults == 0) {
            return picture;
        }
        sleepSeconds(0.03);
        Picture next = screenshot(window);
        // It takes two empty screenshots in a row; a single one does not count as gone.
        if (next.width == 0 && picture.width == 0) {
            return next;  // the window is gone
        }
        const bool sameDiamond = next.width == picture.width && next.height == picture.height &&
                                 diamondOnly(next) == diamondOnly(picture);
        // A changed diamond restarts both the count and the 2-second clock. A new frame over the
        // same diamond adds to the count, while an identical screenshot leaves it alone and only
        // the clock runs on.
        if (!sameDiamond) {
            settled = 0;
            unchangedSince = now();
        } else if (next.rgb != picture.rgb) {
            ++settled;
        }
        if (settled == framesToSettle || now() - unchangedSince > std::chrono::seconds(2)) {
            return next;
        }
        picture = std::move(next);
    }
    return picture;
}

Picture waitForAnotherFrame(const std::string& window, const Picture& seen, double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    Picture picture = screenshot(window);
    // The empty picture of a closed window also differs from a drawn one and ends the wait.
    while (picture.rgb == seen.rgb && std::chrono::steady_clock::now() < deadline) {
        sleepSeconds(0.02);
        picture = screenshot(window);
    }
    return picture;
}

// Adds one step at a time in single precision, so that rounding builds up as in a value moved step
// by step; start + count * 0.2F may differ in the last bits.
float steps(int count, float start)
{
    float value = start;
    for (int i = 0; i < count; ++i) {
        value += 0.2F;
    }
    return value;
}
