// The native picture that the web build's is compared with: the program's own
// start-up and handlers in a real freeglut window, driven to a given frame.
//
//   web-reference WIDTH HEIGHT FRAME RIGHT UP OUT.ppm [KEYS [POINTER]]
//
// resizes the window to WIDTH x HEIGHT, sends RIGHT right-arrow and UP
// up-arrow events (left and down for negative counts; written with a decimal
// point, 5.0, the diamond's corner placed at that coordinate exactly, as the
// page's address places it) and draws frames until
// the FRAME-th since start-up, which it writes as a binary PPM, top row first.
// With keys or a resize, FRAME must leave at least two frames after them, so
// that the lights have followed the diamond as in a running program. With
// KEYS, the frames are the explorer's (--explore), and each character of KEYS
// is pressed and let go with the arrows (KEYS starting with "?" is instead an
// address, ?view=depth&step=4, applied as the page applies its own). POINTER is the pointer's
// strokes on the picture after the keys, in window pixels from the top-left corner: "X,Y" a click,
// "X,Y>X,Y>..." a press, moves with the button held and the release, strokes separated by ";".
//
//   web-reference --words OUT KEYS [POINTER]
//
// writes instead, after those keys and strokes in a 500 x 500 window and a
// frame that takes the strokes in, the explorer's title (in UTF-8), caption and
// address (its words joined by "&", the diamond's and the spin's last), one a line: what the page
// must say in that state.
//
//   web-reference --turns OUT TURNS
//
// writes instead the modelview matrix that this machine's GL makes of each
// line of TURNS: from the identity, glRotatef(ANGLE, X, Y, Z) for each
// "ANGLE X Y Z" of the line, the turns separated by ",". Each matrix is one
// line of 16 numbers, column by column, each printed so that it reads back
// as the same float: what the page's GL layer must make of the same turns.
//
//   web-reference --calls OUT CALLS-FILE
//
// writes instead what this machine's GL gives for each line of CALLS-FILE, in a
// 64 x 64 window with a stencil buffer: each line is calls separated by
// ";", each a name and its numbers ("glStencilOp 7680 7680 7682"), of GL's
// stencil, clear, depth, matrix, colour and rectangle calls; "pixel X Y"
// reads a pixel's red, green and blue, "glGetIntegerv NAME" a value. Each
// line's readings are one line of numbers: what the page's GL layer must
// give for the same calls.
//
//   web-reference --longest-caption OUT
//
// writes the keys that give the explorer's longest caption in a 500 x 500
// window, and that caption, one a line: the layout's tests show it.

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "explore/explore.h"
#include "frame_steps.h"
#include "platform/keyboard.h"
#include "platform/window.h"
#include "scene/scene.h"
#include "support/event_pump.h"
#include "support/picture.h"
#include "support/readback.h"
#include "support/swap_hook.h"
#include "texts.h"

namespace {

int frames = 0;
int wanted = 0;
Picture picture;

int width = 0;
int height = 0;

bool firstFrameDrawn()
{
    return frames > 0;
}

bool windowHasTheSize()
{
    return glutGet(GLUT_WINDOW_WIDTH) == width && glutGet(GLUT_WINDOW_HEIGHT) == height;
}

void press(int key, int opposite, int count)
{
    for (int i = 0; i < count; ++i) {
        specialKeys(key, 0, 0);
    }
    for (int i = 0; i < -count; ++i) {
        specialKeys(opposite, 0, 0);
    }
}

// KEYS: each key pressed and let go; or, starting with "?", an address the
// explorer applies as the page does.
void typeOrApply(const char* keys)
{
    if (*keys == '?') {
        applyAddress(keys);
        return;
    }
    for (const char* key = keys; *key != '\0'; ++key) {
        exploreKeyboard(static_cast<unsigned char>(*key), 0, 0);
        exploreKeyboardUp(static_cast<unsigned char>(*key), 0, 0);
    }
}

// Every swap, the display handler's included, comes through here first.
void readTheWantedFrame()
{
    if (++frames == wanted) {
        picture = readPicture();
    }
}

// The strokes of a POINTER argument, given to the explorer.
void stroke(const std::string& strokes)
{
    std::istringstream all(strokes);
    std::string one;
    while (std::getline(all, one, ';')) {
        std::istringstream points(one);
        std::string point;
        bool first = true;
        while (std::getline(points, point, '>')) {
            int x = 0;
            int y = 0;
            if (std::sscanf(point.c_str(), "%d,%d", &x, &y) != 2) {
                continue;
            }
            if (first) {
                pointerPressed(x, y);
            } else {
                pointerMoved(x, y);
            }
            first = false;
        }
        pointerReleased();
    }
}

// The program's window, drawn once and of width x height.
bool openTheWindow(char** argv)
{
    int toolkitArgc = 1;
    openWindow(&toolkitArgc, argv);
    if (!pumpEventsUntil(firstFrameDrawn)) {
        std::fprintf(stderr, "GLUT never asked for a first frame\n");
        return false;
    }
    if (!windowHasTheSize()) {
        glutReshapeWindow(width, height);
        if (!pumpEventsUntil(windowHasTheSize)) {
            std::fprintf(stderr, "the window never reached %dx%d\n", width, height);
            return false;
        }
        // Let the reshape and any repaint it asked for run.
        pumpEvents();
    }
    return true;
}

// The explorer's words after KEYS and POINTER, as the page's tests read them.
int writeWords(int argc, char** argv)
{
    width = 500;
    height = 500;
    setSwapHook(readTheWantedFrame);
    if (!openTheWindow(argv)) {
        return 1;
    }
    typeOrApply(argv[3]);
    if (argc == 5) {
        stroke(argv[4]);
    }
    // A click's cells are flipped, and the title follows them, at the next frame.
    exploreDisplay();
    std::string address;
    for (const std::string& word : pageAddress()) {
        address += (address.empty() ? "" : "&") + word;
    }
    // The title in UTF-8, as the page's: the program's own is ISO 8859-1 for X.
    const std::string title = windowTitleUtf8 + explorerTitle().substr(std::strlen(windowTitle));
    std::ofstream file(argv[2]);
    file << title << '\n' << explorerCaption() << '\n' << address << '\n';
    if (!file) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

// GL's modelview after each line's turns, as the page's tests read it.
int writeTurns(char** argv)
{
    int toolkitArgc = 1;
    glutInit(&toolkitArgc, argv);
    glutCreateWindow("web-reference");
    std::ofstream file(argv[2]);
    std::istringstream lines(argv[3]);
    std::string line;
    while (std::getline(lines, line)) {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        std::istringstream turns(line);
        std::string turn;
        while (std::getline(turns, turn, ',')) {
            float a = 0.0F;
            float x = 0.0F;
            float y = 0.0F;
            float z = 0.0F;
            if (std::sscanf(turn.c_str(), "%f %f %f %f", &a, &x, &y, &z) != 4) {
                std::fprintf(stderr, "not a turn (ANGLE X Y Z): %s\n", turn.c_str());
                return 2;
            }
            glRotatef(a, x, y, z);
        }
        float m[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        for (int i = 0; i < 16; ++i) {
            char number[32];
            std::snprintf(number, sizeof number, "%.9g", static_cast<double>(m[i]));
            file << (i == 0 ? "" : " ") << number;
        }
        file << '\n';
    }
    if (!file) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

// One call of a --calls line, made; its readings appended to `out`. False
// for a name it does not know.
bool makeCall(const std::string& name, const std::vector<double>& a, std::string* out)
{
    const auto at = [&a](std::size_t i) { return i < a.size() ? a[i] : 0.0; };
    const auto e = [&at](std::size_t i) { return static_cast<GLenum>(at(i)); };
    const auto f = [&at](std::size_t i) { return static_cast<GLfloat>(at(i)); };
    const auto n = [&at](std::size_t i) { return static_cast<GLint>(at(i)); };
    if (name == "glStencilFunc") {
        glStencilFunc(e(0), n(1), static_cast<GLuint>(at(2)));
    } else if (name == "glStencilOp") {
        glStencilOp(e(0), e(1), e(2));
    } else if (name == "glStencilMask") {
        glStencilMask(static_cast<GLuint>(at(0)));
    } else if (name == "glClearStencil") {
        glClearStencil(n(0));
    } else if (name == "glClearColor") {
        glClearColor(f(0), f(1), f(2), f(3));
    } else if (name == "glClearDepth") {
        glClearDepth(at(0));
    } else if (name == "glClear") {
        glClear(static_cast<GLbitfield>(at(0)));
    } else if (name == "glDepthFunc") {
        glDepthFunc(e(0));
    } else if (name == "glEnable") {
        glEnable(e(0));
    } else if (name == "glDisable") {
        glDisable(e(0));
    } else if (name == "glViewport") {
        glViewport(n(0), n(1), n(2), n(3));
    } else if (name == "glMatrixMode") {
        glMatrixMode(e(0));
    } else if (name == "glLoadIdentity") {
        glLoadIdentity();
    } else if (name == "gluOrtho2D") {
        gluOrtho2D(at(0), at(1), at(2), at(3));
    } else if (name == "glColor3f") {
        glColor3f(f(0), f(1), f(2));
    } else if (name == "glRectf") {
        glRectf(f(0), f(1), f(2), f(3));
    } else if (name == "pixel") {
        unsigned char rgba[4] = {};
        glReadPixels(n(0), n(1), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        for (int c = 0; c < 3; ++c) {
            *out += (out->empty() ? "" : " ") + std::to_string(rgba[c]);
        }
    } else if (name == "glGetIntegerv") {
        GLint value = 0;
        glGetIntegerv(e(0), &value);
        *out += (out->empty() ? "" : " ") + std::to_string(value);
    } else {
        return false;
    }
    return true;
}

bool drawn = false;

// GL's stencil, clears and rectangles in a window of its own, as the page's
// tests read them.
int writeCalls(char** argv)
{
    int toolkitArgc = 1;
    glutInit(&toolkitArgc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_DEPTH | GLUT_STENCIL);
    glutInitWindowSize(64, 64);
    glutCreateWindow("web-reference");
    glutDisplayFunc([] { drawn = true; });
    if (!pumpEventsUntil([] { return drawn; })) {
        std::fprintf(stderr, "the window never drew\n");
        return 1;
    }
    std::ifstream lines(argv[3]);
    if (!lines) {
        std::fprintf(stderr, "cannot read %s\n", argv[3]);
        return 1;
    }
    std::ofstream file(argv[2]);
    std::string line;
    while (std::getline(lines, line)) {
        std::string readings;
        std::istringstream calls(line);
        std::string call;
        while (std::getline(calls, call, ';')) {
            std::istringstream words(call);
            std::string name;
            words >> name;
            std::vector<double> numbers;
            double number = 0.0;
            while (words >> number) {
                numbers.push_back(number);
            }
            if (!name.empty() && !makeCall(name, numbers, &readings)) {
                std::fprintf(stderr, "not a call this knows: %s\n", call.c_str());
                return 2;
            }
        }
        file << readings << '\n';
    }
    if (glGetError() != GL_NO_ERROR) {
        std::fprintf(stderr, "GL refused a call\n");
        return 1;
    }
    if (!file) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

// A caption's length as a learner reads it: in characters, not bytes.
std::size_t characters(const std::string& utf8)
{
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0U) != 0x80U;
    }));
}

// The explorer's longest caption over the product of its views, its switches
// (the spin's pause among them), the steps and both passes' comparisons,
// with the references, masks and mask pass the program's or each at its
// longest sentence, walked by their keys as a learner presses them: the keys
// that give it from the start, then the caption, one a line.
int writeLongestCaption(char** argv)
{
    width = 500;
    height = 500;
    setSwapHook(readTheWantedFrame);
    if (!openTheWindow(argv)) {
        return 1;
    }
    // Each change of step prints its lines, which are not wanted here.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) {
        return 1;
    }
    const auto tap = [](char key) {
        exploreKeyboard(static_cast<unsigned char>(key), 0, 0);
        exploreKeyboardUp(static_cast<unsigned char>(key), 0, 0);
    };
    const std::string switches = "temlp ";
    constexpr int comparisons = 8;
    // Each reference 2, each mask 255, GL_INVERT written with the reference
    // 2, the write mask 1, twice; pressed again, round to the program's.
    const std::string settings = "fgggbhhhoooiwx";
    const std::string back = "fffggbbbhhoooiiiwwwwxx";
    std::string longest;
    std::string keys;
    for (const std::string& changed : {std::string(), settings}) {
        for (const std::string view : {"", "1", "2", "s", "d"}) {
            tap('0');
            for (const char key : view + changed) {
                tap(key);
            }
            std::string on;
            // Each switch combination from the last by one press (a Gray code).
            for (unsigned combination = 0; combination < (1U << switches.size()); ++combination) {
                if (combination > 0) {
                    const char key = switches[__builtin_ctz(combination)];
                    tap(key);
                    const std::size_t at = on.find(key);
                    if (at == std::string::npos) {
                        on += key;
                    } else {
                        on.erase(at, 1);
                    }
                }
                for (int step = 0; step <= frameStepCount; ++step) {
                    if (step > 0) {
                        tap('.');
                    }
                    // What `c` and `v` do, without the title each press
                    // makes, which is not wanted here and would take most
                    // of the walk's time.
                    for (int cube = 1; cube <= comparisons; ++cube) {
                        nextTest(Pass::cubes);
                        for (int square = 1; square <= comparisons; ++square) {
                            nextTest(Pass::square);
                            const std::string caption = explorerCaption();
                            if (characters(caption) > characters(longest)) {
                                longest = caption;
                                keys = view;
                                keys.append(changed).append(on).append(std::string(step, '.'));
                                keys.append(std::string(cube % comparisons, 'c'));
                                keys.append(std::string(square % comparisons, 'v'));
                            }
                        }
                    }
                }
                tap('.');  // past the last step: the whole frame
            }
            for (const char key : changed.empty() ? std::string() : back) {
                tap(key);
            }
        }
    }
    std::ofstream file(argv[2]);
    file << keys << '\n' << longest << '\n';
    if (!file) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 4 && argc <= 5 && std::strcmp(argv[1], "--words") == 0) {
        return writeWords(argc, argv);
    }
    if (argc == 4 && std::strcmp(argv[1], "--turns") == 0) {
        return writeTurns(argv);
    }
    if (argc == 4 && std::strcmp(argv[1], "--calls") == 0) {
        return writeCalls(argv);
    }
    if (argc == 3 && std::strcmp(argv[1], "--longest-caption") == 0) {
        return writeLongestCaption(argv);
    }
    if (argc < 7 || argc > 9) {
        std::fprintf(stderr,
                     "usage: %s WIDTH HEIGHT FRAME RIGHT UP OUT.ppm [KEYS [POINTER]]\n"
                     "       %s --words OUT KEYS [POINTER]\n"
                     "       %s --turns OUT TURNS\n"
                     "       %s --calls OUT CALLS-FILE\n"
                     "       %s --longest-caption OUT\n",
                     argv[0], argv[0], argv[0], argv[0], argv[0]);
        return 2;
    }
    width = std::atoi(argv[1]);
    height = std::atoi(argv[2]);
    wanted = std::atoi(argv[3]);
    const bool placed = std::strchr(argv[4], '.') != nullptr;
    const int right = placed ? 0 : std::atoi(argv[4]);
    const int up = placed ? 0 : std::atoi(argv[5]);
    const std::string out = argv[6];

    setSwapHook(readTheWantedFrame);
    if (!openTheWindow(argv)) {
        return 1;
    }
    press(GLUT_KEY_RIGHT, GLUT_KEY_LEFT, right);
    press(GLUT_KEY_UP, GLUT_KEY_DOWN, up);
    if (placed) {
        squareX = static_cast<float>(std::atof(argv[4]));
        squareY = static_cast<float>(std::atof(argv[5]));
    }
    const bool explore = argc >= 8;
    if (explore) {
        typeOrApply(argv[7]);
    }
    if (argc == 9) {
        stroke(argv[8]);
    }
    const bool moved = placed || right != 0 || up != 0 || width != 500 || height != 500;
    if (moved && wanted < frames + 2) {
        std::fprintf(stderr, "frame %d is too early: %d frames drawn before the keys\n", wanted,
                     frames);
        return 1;
    }
    // A frame in between only turns the spinning cube 2 degrees further (an
    // exact sum in single precision, kept within one turn: frame k is drawn at
    // 2(k - 1) mod 360), so only the last two are drawn: the one before the
    // wanted frame leaves the modelview that the wanted frame's lights ride on.
    if (frames < wanted - 2) {
        angle = static_cast<float>((2 * (wanted - 2)) % 360);
        frames = wanted - 2;
    }
    while (frames < wanted) {
        if (explore) {
            exploreDisplay();
        } else {
            display();
        }
    }

    std::ofstream file(out, std::ios::binary);
    if (!writePpm(file, picture)) {
        std::fprintf(stderr, "cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
