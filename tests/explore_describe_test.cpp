#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <functional>
#include <iterator>
#include <numeric>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "explore/explore.h"
#include "platform/text.h"
#include "scene/scene.h"
#include "support/readback.h"
#include "tests/explorer_fixture.h"
#include "tests/harness.h"
#include "tests/scene_picture.h"
#include "texts.h"

// The explorer's model: each row's key and address word give its state, an
// address gives back the state it was made from, and the captions a learner
// reads in a few states, whole.

namespace {

class ExploreModel : public FreshExplorer<::testing::Test> {};

// Each row's key, pressed in the ordinary state, gives that row; its address
// word, applied, gives the same state; and the state's address is that word.
TEST_F(ExploreModel, EachRowsKeyAndAddressWordGiveIt)
{
    struct Given {
        std::string word;
        std::string keys;
    };
    std::vector<Given> rows;
    for (const ViewRow& row : viewRows()) {
        if (row.view != View::frame) {
            rows.push_back(
                {std::string("view=") + row.id, std::string(1, static_cast<char>(row.key))});
        }
    }
    for (const PassRow& pass : passRows()) {
        std::string keys;
        for (Comparison test = nextComparison(pass.programs); test != pass.programs;
             test = nextComparison(test)) {
            keys += static_cast<char>(pass.key);
            rows.push_back({std::string(pass.id) + "=" + comparisonRow(test).id, keys});
        }
    }
    for (const SwitchRow& row : switchRows()) {
        if (*row.id != '\0') {
            rows.push_back({row.id, std::string(1, static_cast<char>(row.key))});
        }
    }
    for (std::size_t step = 1; step <= frameSteps().size(); ++step) {
        rows.push_back({"step=" + std::to_string(step), presses('.', static_cast<int>(step))});
    }
    for (const Given& row : rows) {
        SCOPED_TRACE(row.word);
        resetExplorer();
        type(row.keys);
        const ExplorerState keyed = explorer;
        EXPECT_EQ(joined(explorerAddress()), row.word);
        resetExplorer();
        applyAddress("?explore&" + row.word);
        EXPECT_TRUE(explorer == keyed);
    }
}

// A state's address, applied from the ordinary state, gives it back, the
// diamond and a paused spin with it; a value no row has changes nothing.
TEST_F(ExploreModel, AnAddressGivesBackItsState)
{
    type("2tm" + presses('c', 5) + presses('v', 2) + "l " + presses('.', 4));
    squareX = 5.2F;
    squareY = -3.0F;
    angle = 40.5F;
    const ExplorerState wanted = explorer;
    const std::vector<std::string> address = pageAddress();
    EXPECT_EQ(joined(address), "view=square&cubetest=equal&squaretest=greater&notest&mask&paused&"
                               "lights&step=4&diamond=5.2,-3&spin=40.5");
    resetExplorer();
    applyAddress("?site=1&" + joined(address) + "&view=sideways&cubetest=often");
    EXPECT_TRUE(explorer == wanted);
    EXPECT_FLOAT_EQ(squareX, 5.2F);
    EXPECT_FLOAT_EQ(squareY, -3.0F);
    EXPECT_FLOAT_EQ(angle, 40.5F);
    // A spin let go at a step, which holds it.
    resetExplorer();
    type(". ");
    const ExplorerState letGo = explorer;
    EXPECT_EQ(joined(pageAddress()), "step=1&paused=0");
    resetExplorer();
    applyAddress("?step=1&paused=0");
    EXPECT_TRUE(explorer == letGo);
    resetExplorer();
    applyAddress("?view=sideways&step=9&notest=maybe&diamond=a,b");
    EXPECT_TRUE(explorer == ExplorerState{});
}

// A bad word of a link is said once on standard error as a terminal can show
// it: a byte that does not print, DEL and a byte past ASCII escaped, `~` and
// the rest of the printable range as they are.
TEST_F(ExploreModel, ABadWordIsSaidOnceAndSafely)
{
    struct Case {
        const char* address;
        const char* said;
    };
    const Case cases[] = {
        {"?squaretest=%7E%7F", R"(Unknown squaretest "~\x7f" in the address)"},
        {"?spin=%1B%5B31m", R"(Unknown value "\x1b[31m" of "spin" in the address)"},
        {"?mask=%20%80", R"(Unknown value " \x80" of "mask" in the address)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        ::testing::internal::CaptureStderr();
        applyAddress(c.address);
        applyAddress(c.address);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(said.find(c.said), 0U) << said;
        EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
    }
}

// What a learner reads in a few states, whole: the view, what each pass it
// shows drew, the step, each switch that changes the picture.
struct CaptionCase {
    std::string keys;
    const char* title;
    const char* caption;
};

class ExploreCaption : public FreshExplorer<::testing::TestWithParam<CaptionCase>> {};

TEST_P(ExploreCaption, SaysWhatThePictureShows)
{
    type(GetParam().keys);
    EXPECT_EQ(explorerTitle(), std::string(windowTitle) + GetParam().title);
    EXPECT_EQ(explorerCaption(), GetParam().caption);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ExploreCaption,
    ::testing::Values(
        CaptionCase{"", "",
                    "Both passes. The cube pass draws outside the cells only (GL_NOTEQUAL). The "
                    "square pass draws in the cells only (GL_EQUAL)."},
        CaptionCase{"s", " [stencil buffer]", "The stencil buffer, 1 white and 0 black."},
        CaptionCase{
            "se", " [stencil buffer, stencil cleared]",
            "The stencil buffer, 1 white and 0 black. The stencil buffer is cleared every frame."},
        CaptionCase{"es.", " [stencil buffer, stencil cleared]",
                    "The stencil buffer, 1 white and 0 black. Step 1 of 5, the clear, clears the "
                    "colour, the depth and, with every frame, the stencil buffer. The stencil "
                    "buffer is cleared every frame."},
        CaptionCase{
            "d..", " [depth buffer, step 2]",
            "The depth buffer, nearer lighter, black where nothing was drawn. Step 2 of 5, the "
            "lights, places them through the modelview the last frame left; nothing is drawn yet."},
        CaptionCase{"t" + presses('c', 3), " [test off]",
                    "Both passes. The cube pass draws the whole cubes (test off). The square pass "
                    "draws the whole diamond (test off)."},
        CaptionCase{
            "1" + presses('v', 5), " [cube pass alone]",
            "The cube pass alone. The cube pass draws outside the cells only (GL_NOTEQUAL)."},
        CaptionCase{presses('v', 2) + presses('.', 3), " [step 3]",
                    "Both passes. Step 3 of 5, the camera, is set on the projection matrix; "
                    "nothing is drawn yet."},
        CaptionCase{presses('c', 5) + "ml ", " [cubes GL_EQUAL, outlines, paused, lights]",
                    "Both passes. The cube pass draws in the cells only (GL_EQUAL). The square "
                    "pass draws in the cells only (GL_EQUAL). The open cells are outlined in red. "
                    "The spin is paused. The lights are marked."}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Every state of the product of the views, the test off, the steps, both
// passes' comparisons, the clearing, the outlines and the markers, and a
// sample of states that also change each pass's reference and mask, the
// mask pass's operation, reference, write mask and count, and flip cells by
// hand (every value of each of those in some state, with the others mixed):
// each caption and title is held to facts read back from the buffers its
// frame leaves, in a small window, not to the model that wrote them. The
// facts of each state's frame are kept, so that a state is checked against
// its neighbours' frames too (the same state with one change undone).
// The sanitizer and Windows builds run every case in one process, under the
// sanitizers or Wine: there the product takes the comparisons that each
// state's checks need (the program's, GL_NEVER, GL_ALWAYS) and GL_EQUAL, a
// quarter of the states.
#if defined(__SANITIZE_ADDRESS__) || defined(_WIN32)
#define STENCIL_SWEEP_SAMPLED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STENCIL_SWEEP_SAMPLED 1
#endif
#endif

namespace sweep {

constexpr int size = 100;  // cells of 10 by 10 pixels
constexpr int squareSide = size / maskGridSize;
constexpr int squares = maskGridSize * maskGridSize;
constexpr int views = 5;
// The whole frame, then each of its steps.
const int steps = static_cast<int>(frameSteps().size()) + 1;
constexpr int comparisons = 8;
const char* const comparisonNames[comparisons] = {"GL_NEVER",  "GL_LESS",    "GL_EQUAL",
                                                  "GL_LEQUAL", "GL_GREATER", "GL_NOTEQUAL",
                                                  "GL_GEQUAL", "GL_ALWAYS"};
constexpr int never = 0;
constexpr int always = 7;
constexpr int programsCube = 5;    // GL_NOTEQUAL
constexpr int programsSquare = 2;  // GL_EQUAL

bool swept(int comparison)
{
#ifdef STENCIL_SWEEP_SAMPLED
    return comparison == never || comparison == always || comparison == programsCube ||
           comparison == programsSquare;
#else
    return comparison >= 0;
#endif
}

// The number settings the sample mixes, each by its field; its values are
// its row's.
int ExplorerState::*const numbers[] = {&ExplorerState::cubeRef,   &ExplorerState::cubeMask,
                                       &ExplorerState::squareRef, &ExplorerState::squareMask,
                                       &ExplorerState::maskRef,   &ExplorerState::maskWriteMask,
                                       &ExplorerState::maskPasses};
constexpr int numberCount = static_cast<int>(std::size(numbers));

const NumberRow& numberRow(int n)
{
    const NumberRow* row =
        findRow(numberRows(), [n](const NumberRow& r) { return r.value == numbers[n]; });
    EXPECT_NE(row, nullptr);
    return *row;
}

int programsIndex(int n)
{
    const NumberRow& row = numberRow(n);
    return static_cast<int>(std::find(row.values.begin(), row.values.end(), row.programs) -
                            row.values.begin());
}

// The cells the sample flips by hand: a cell of the mask that both passes
// reach beside the diamond, and two squares between the cells, one under
// the diamond and one under the cubes beside it, so that each value a flip
// makes shows each pass's pixels in some square.
constexpr int flippedSquares[] = {6 * maskGridSize + 4, 5 * maskGridSize + 5, 7 * maskGridSize + 4};

struct Case {
    int view;
    bool testOff;
    int step;
    int cube;
    int square;
    bool erase;
    bool mask;
    bool markers;
    // Beyond the product: each number setting's index in its row's values,
    // the mask pass's operation, the cells flipped.
    int number[numberCount];
    int op;
    bool flips;
};

// The product's case with the settings beyond it the program's.
Case programsCase()
{
    Case c{};
    for (int n = 0; n < numberCount; ++n) {
        c.number[n] = programsIndex(n);
    }
    c.op = static_cast<int>(ExplorerState{}.maskOp);
    return c;
}

int productIndex(const Case& c)
{
    int i = c.view;
    i = i * 2 + (c.testOff ? 1 : 0);
    i = i * steps + c.step;
    i = i * comparisons + c.cube;
    i = i * comparisons + c.square;
    i = i * 2 + (c.erase ? 1 : 0);
    i = i * 2 + (c.mask ? 1 : 0);
    return i * 2 + (c.markers ? 1 : 0);
}
const int count = views * 2 * steps * comparisons * comparisons * 2 * 2 * 2;

// The whole case as one number, for the facts kept of each frame.
std::uint64_t keyOf(const Case& c)
{
    auto key = std::accumulate(
        std::begin(c.number), std::end(c.number), static_cast<std::uint64_t>(productIndex(c)),
        [](std::uint64_t sum, int n) { return sum * 8 + static_cast<std::uint64_t>(n); });
    key = key * 8 + static_cast<std::uint64_t>(c.op);
    return key * 2 + (c.flips ? 1 : 0);
}

Case caseOf(int i)
{
    Case c = programsCase();
    c.markers = i % 2 == 1;
    i /= 2;
    c.mask = i % 2 == 1;
    i /= 2;
    c.erase = i % 2 == 1;
    i /= 2;
    c.square = i % comparisons;
    i /= comparisons;
    c.cube = i % comparisons;
    i /= comparisons;
    c.step = i % steps;
    i /= steps;
    c.testOff = i % 2 == 1;
    c.view = i / 2;
    return c;
}

// A well-mixed number from the sample's index and a dimension's.
std::uint64_t mixed(std::uint64_t k, std::uint64_t dimension)
{
    std::uint64_t z = k * 0x9E3779B97F4A7C15ULL + dimension * 0xBF58476D1CE4E5B9ULL + 1;
    z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31U);
}

// The sample's k-th state: in the first few, each setting beyond the
// product steps through all its values together; after them each takes
// its value from a mix of k, and so does every field of the product (the
// clearing, which hides the mask pass, one time in eight).
Case sampleCase(int k)
{
    const auto pick = [k](std::uint64_t dimension, int values) {
        return static_cast<int>(mixed(static_cast<std::uint64_t>(k), dimension) %
                                static_cast<std::uint64_t>(values));
    };
    constexpr int together = 6;  // the most values of a setting: the six operations
    Case c{};
    for (int n = 0; n < numberCount; ++n) {
        const int values = static_cast<int>(numberRow(n).values.size());
        c.number[n] = k < together ? k % values : pick(n, values);
    }
    c.op = k < together ? k : pick(10, 6);
    c.flips = k < together ? k % 2 == 1 : pick(11, 2) == 1;
    c.view = pick(12, views);
    c.testOff = pick(13, 4) == 0;
    c.step = pick(14, steps);
    c.cube = pick(15, comparisons);
    c.square = pick(16, comparisons);
    c.erase = pick(17, 8) == 0;
    c.mask = pick(18, 2) == 1;
    c.markers = pick(19, 2) == 1;
    // No flip stands while the clearing is on.
    c.flips = c.flips && !c.erase;
    return c;
}
#ifdef STENCIL_SWEEP_SAMPLED
constexpr int samples = 120;
#else
constexpr int samples = 240;
#endif

ExplorerState stateOf(const Case& c)
{
    ExplorerState state;
    state.view = static_cast<View>(c.view);
    state.testOff = c.testOff;
    state.step = c.step;
    state.paused = c.step != 0;  // stepping holds the spin
    state.cubeTest = static_cast<Comparison>(c.cube);
    state.squareTest = static_cast<Comparison>(c.square);
    state.erase = c.erase;
    state.maskShown = c.mask;
    state.lightMarkers = c.markers;
    for (int n = 0; n < numberCount; ++n) {
        state.*numbers[n] = numberRow(n).values[static_cast<std::size_t>(c.number[n])];
    }
    state.maskOp = static_cast<StencilOp>(c.op);
    if (c.flips) {
        for (const int square : flippedSquares) {
            state.flipped.set(static_cast<std::size_t>(square));
        }
    }
    state.maskEdited = state.flipped.any();
    return state;
}

// What one frame left: the value of each grid square in the stencil buffer
// (after the mask was written, and after the frame), the squares where the
// cubes and the diamond show (in the depth view the cubes are its greys);
// the picture's fingerprint; whether the spin moved.
struct Facts {
    unsigned char value[squares];    // at column * 10 + row
    unsigned char written[squares];  // before the frame, read at step 1 only
    bool uniform;                    // each square holds one value
    GridBits cubes;
    GridBits diamond;
    bool stencilAllZero;
    // The stencil view: each pixel its value's colour or, in a square of a
    // value beyond 1, its label's ink; a label in exactly the squares of
    // values beyond 1 that it fits in (one or two digits).
    bool stencilViewTrue;
    bool labelsTrue;
    bool allYellow;
    bool depthCleared;
    std::uint64_t picture;
    bool spun;
};

// A cube's colour, asked once per colour: the pictures share a few hundred.
bool cubeColour(Rgb c)
{
    static std::vector<unsigned char> known(std::size_t{1} << 24U);  // 0: not asked yet
    const std::uint32_t key =
        (static_cast<std::uint32_t>(c.r) << 16U) | (static_cast<std::uint32_t>(c.g) << 8U) | c.b;
    unsigned char& answer = known[key];
    if (answer == 0) {
        answer = isCube(c) && !isYellow(c) ? 2 : 1;
    }
    return answer == 2;
}

int squareOf(int x, int y)
{
    return x / squareSide * maskGridSize + y / squareSide;
}

Facts read(const ExplorerState& state)
{
    // As `e` pressed again does: the mask is written again.
    static bool erased = false;
    if (erased && !state.erase) {
        maskCleared();
    }
    erased = state.erase;
    explorer = state;
    Facts facts{};
    if (state.step == 1 && !state.erase) {
        applyMaskEdits();
        const std::vector<unsigned char> written = readStencil(size, size);
        for (int s = 0; s < squares; ++s) {
            const int x = s / maskGridSize * squareSide + squareSide / 2;
            const int y = s % maskGridSize * squareSide + squareSide / 2;
            facts.written[s] = written[static_cast<std::size_t>(y) * size + x];
        }
    }
    angle = 30.0F;
    exploreFrame();
    facts.spun = angle != 30.0F;
    const Picture& picture = lastPicture;
    const std::vector<unsigned char> stencil = readStencil(size, size);
    facts.picture = std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(picture.rgb.data()), picture.rgb.size()));
    std::vector<int> present;
    for (int s = 0; s < squares; ++s) {
        const int x = s / maskGridSize * squareSide + squareSide / 2;
        const int y = s % maskGridSize * squareSide + squareSide / 2;
        facts.value[s] = stencil[static_cast<std::size_t>(y) * size + x];
        present.push_back(facts.value[s]);
    }
    std::sort(present.begin(), present.end());
    present.erase(std::unique(present.begin(), present.end()), present.end());
    // Each value's colour and ink in the stencil view, as the legend names
    // them (none for a value no square's centre holds).
    struct Shown {
        bool present = false;
        Rgb fill{};
        Rgb ink{};
    };
    std::array<Shown, stencilMax + 1> colours{};
    for (const int value : present) {
        const StencilColour c = stencilColour(present, value);
        const unsigned char ink = c.whiteInk ? 255 : 0;
        colours[static_cast<std::size_t>(value)] = {true, Rgb{c.r, c.g, c.b}, Rgb{ink, ink, ink}};
    }
    const auto same = [](Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
    facts.uniform = true;
    facts.stencilAllZero = true;
    facts.stencilViewTrue = true;
    facts.allYellow = true;
    facts.depthCleared = true;
    // Plain flags while the pixels are read (a bitset's element is slow to
    // reach in a debug build).
    bool inked[squares] = {};
    bool cubes[squares] = {};
    bool diamond[squares] = {};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * size + x;
            const int s = squareOf(x, y);
            const unsigned char* p = &picture.rgb[3 * at];
            const Rgb c{p[0], p[1], p[2]};
            const int value = stencil[at];
            facts.uniform = facts.uniform && value == facts.value[s];
            facts.stencilAllZero = facts.stencilAllZero && value == 0;
            if (state.view == View::stencil) {
                const Shown& shown = colours[static_cast<std::size_t>(value)];
                const bool filled = shown.present && same(c, shown.fill);
                const bool ink = shown.present && value > 1 && same(c, shown.ink);
                facts.stencilViewTrue = facts.stencilViewTrue && (filled || ink);
                inked[s] = inked[s] || (ink && !filled);
            }
            const bool yellow = isYellow(c);
            facts.allYellow = facts.allYellow && yellow;
            facts.depthCleared = facts.depthCleared && lastDepth[at] == 1.0F;
            if (state.view == View::depth) {
                cubes[s] = cubes[s] || c.r > 0;
            } else if (!yellow) {
                cubes[s] = cubes[s] || cubeColour(c);
                diamond[s] = diamond[s] || isDiamond(c);
            }
        }
    }
    for (int s = 0; s < squares; ++s) {
        facts.cubes[static_cast<std::size_t>(s)] = cubes[s];
        facts.diamond[static_cast<std::size_t>(s)] = diamond[s];
    }
    facts.labelsTrue = true;
    for (int s = 0; s < squares; ++s) {
        const int value = facts.value[s];
        const bool labelled = value > 1 && value < 100;  // two digits fit in 10 pixels
        const bool ink = inked[s];
        facts.labelsTrue = facts.labelsTrue && (labelled ? ink : value > 1 || !ink);
    }
    return facts;
}

enum class Where { nowhere, cells, outside, everywhere, some };

// The values in the window, rising.
std::vector<int> valuesIn(const Facts& f)
{
    std::vector<int> values(f.value, f.value + squares);
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

// The values of the squares where a pass's pixels show, rising.
std::vector<int> valuesUnder(const Facts& f, const GridBits& pass)
{
    std::vector<int> values;
    for (int s = 0; s < squares; ++s) {
        if (pass[static_cast<std::size_t>(s)]) {
            values.push_back(f.value[s]);
        }
    }
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

// Where a pass drew, by the values under its pixels: none, all there are,
// all but 0 (the cells), 0 alone (outside them), or some other of them.
Where whereOf(const Facts& f, const GridBits& pass)
{
    const std::vector<int> present = valuesIn(f);
    const std::vector<int> under = valuesUnder(f, pass);
    std::vector<int> cells = present;
    cells.erase(std::remove(cells.begin(), cells.end(), 0), cells.end());
    if (under.empty()) {
        return Where::nowhere;
    }
    if (under == present) {
        return Where::everywhere;
    }
    if (under == cells) {
        return Where::cells;
    }
    return under == std::vector<int>{0} ? Where::outside : Where::some;
}

// What a learner should read of each pass, by where its pixels are.
const char* const cubeSays[] = {
    "The cube pass draws nothing ({comparison}).",
    "The cube pass draws in the cells only ({comparison}).",
    "The cube pass draws outside the cells only ({comparison}).",
    "The cube pass draws the whole cubes ({comparison}).",
    "The cube pass draws only where the stencil holds {values} ({comparison}).",
};
const char* const squareSays[] = {
    "The square pass draws nothing ({comparison}).",
    "The square pass draws in the cells only ({comparison}).",
    "The square pass draws outside the cells only ({comparison}).",
    "The square pass draws the whole diamond ({comparison}).",
    "The square pass draws only where the stencil holds {values} ({comparison}).",
};
const char* const viewSays[views] = {
    "Both passes.",
    "The cube pass alone.",
    "The square pass alone.",
    "The stencil buffer, 1 white and 0 black.",
    "The depth buffer, nearer lighter, black where nothing was drawn.",
};

std::string listed(const std::vector<int>& values)
{
    std::string list;
    for (const int value : values) {
        list += (list.empty() ? "" : ", ") + std::to_string(value);
    }
    return list;
}

// The stencil view's legend for the values in the window beyond 1, with the
// colours its picture shows them in.
std::string legendOf(const Facts& f)
{
    const std::vector<int> present = valuesIn(f);
    std::string list;
    for (const int value : present) {
        if (value > 1) {
            list += (list.empty() ? "" : ", ") + std::to_string(value) + " " +
                    stencilColour(present, value).name;
        }
    }
    return list.empty() ? list : "The other values: " + list + ".";
}

// Characters, not bytes: "≤" is one.
std::size_t length(const std::string& text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
    }));
}

// A run of three words said twice: "nothing drawn yet ... nothing drawn yet".
bool repeats(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    for (const char c : text + " ") {
        if (c == ' ') {
            if (!word.empty()) {
                words.push_back(word);
            }
            word.clear();
        } else if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    std::vector<std::string> seen;
    for (std::size_t i = 0; i + 2 < words.size(); ++i) {
        const std::string three = words[i] + " " + words[i + 1] + " " + words[i + 2];
        if (std::find(seen.begin(), seen.end(), three) != seen.end()) {
            return true;
        }
        seen.push_back(three);
    }
    return false;
}

// The settings beyond the product, as a learner would set them.
std::string settingsOf(const ExplorerState& state)
{
    std::string all;
    for (const NumberRow& row : numberRows()) {
        all += std::string(row.id) + "=" + std::to_string(state.*row.value) + " ";
    }
    all += std::string("maskop=") + stencilOpRow(state.maskOp).id;
    return all + (state.flipped.any() ? " flipped" : "");
}

}  // namespace sweep

class ExploreSweep : public FreshExplorer<::testing::Test> {};

TEST_F(ExploreSweep, EveryCaptionAndTitleSaysWhatItsFrameLeft)
{
    using namespace sweep;
    resizeWindow(size, size);
    squareX = 5.0F;
    squareY = 3.0F;
    exploreFrame();  // the lights where this diamond leaves them
    // The facts of every frame drawn, by case: the product's drawn in its
    // order, the rest as the checks ask for them.
    std::unordered_map<std::uint64_t, Facts> facts;
    const auto factsOf = [&facts](const Case& c) -> const Facts& {
        const std::uint64_t key = keyOf(c);
        const auto found = facts.find(key);
        if (found != facts.end()) {
            return found->second;
        }
        return facts.emplace(key, read(stateOf(c))).first->second;
    };
    std::vector<Case> checked;
    for (int i = 0; i < count; ++i) {
        const Case c = caseOf(i);
        if (swept(c.cube) && swept(c.square)) {
            checked.push_back(c);
            factsOf(c);
        }
    }
    for (int k = 0; k < samples; ++k) {
        checked.push_back(sampleCase(k));
    }
    // The frame without the overlays, which may hide what the passes drew
    // (the markers are white over the depth view's greys too).
    const auto plain = [](Case c) {
        c.mask = false;
        c.markers = false;
        return c;
    };
    // The window changes: another picture, or the spin moving where the
    // spinning cube shows.
    const auto moves = [&](const Case& c) {
        const Facts& f = factsOf(plain(c));
        return f.spun && f.cubes.any();
    };
    const auto differs = [&](const Case& a, const Case& b) {
        return factsOf(a).picture != factsOf(b).picture || moves(a) != moves(b);
    };
    // With or without the overlays: the markers may hide a pass's change,
    // the clearing hides the outlines.
    const auto changed = [&](const Case& a, const Case& b) {
        return differs(a, b) || differs(plain(a), plain(b));
    };
    int faults = 0;
    const auto fault = [&faults](const std::string& what, const ExplorerState& state) {
        if (++faults <= 200) {
            ADD_FAILURE() << what << "\n  address: " << joined(explorerAddress(state))
                          << "\n  settings: " << settingsOf(state)
                          << "\n  title: " << explorerTitle(state)
                          << "\n  caption: " << explorerCaption(state);
        }
    };
    EXPECT_EQ(explorerTitle(ExplorerState{}), windowTitle);
    for (const Case& c : checked) {
        const ExplorerState state = stateOf(c);
        const Facts& f = factsOf(c);
        const std::string title = explorerTitle(state);
        const std::string caption = explorerCaption(state);
        const std::vector<Said> words = titleWords(state);
        const std::vector<Said> sentences = captionSentences(state);
        const auto said = [](const std::vector<Said>& all, const std::string& id) {
            const auto one = std::find_if(all.begin(), all.end(),
                                          [&id](const Said& each) { return each.id == id; });
            return one == all.end() ? std::string() : one->text;
        };

        // The title: the program's with nothing changed, else its words,
        // within about 60 characters.
        std::string list;
        for (const Said& word : words) {
            list += (list.empty() ? "" : ", ") + word.text;
        }
        if (title != (words.empty() ? std::string(windowTitle)
                                    : std::string(windowTitle) + " [" + list + "]")) {
            fault("the title is not its words", state);
        }
        // The lengths are held over the product: a sampled state changes
        // several settings beyond it at once, and names each of them.
        const bool inProduct = keyOf(c) == keyOf(caseOf(productIndex(c)));
        if (inProduct && list.size() > 62) {
            fault("a title over 60 characters after the program's", state);
        }
        // Each change is named exactly when undoing it changes the window.
        // The same state with one field undone.
        const auto undoing = [&c](auto field, auto value) {
            Case undone = c;
            undone.*field = value;
            return undone;
        };
        const Case frameView = undoing(&Case::view, 0);
        struct Change {
            std::string id;
            Case undone;
        };
        std::vector<Change> changes = {
            {"cubetest", undoing(&Case::cube, programsCube)},
            {"squaretest", undoing(&Case::square, programsSquare)},
            {"erase", undoing(&Case::erase, false)},
            {"notest", undoing(&Case::testOff, false)},
            {"mask", undoing(&Case::mask, false)},
            {"lights", undoing(&Case::markers, false)},
            {"step", undoing(&Case::step, 0)},
            {maskOpRow().id, undoing(&Case::op, programsCase().op)},
            // The cells flipped by hand: the mask-edited switch, which has no id.
            {"", undoing(&Case::flips, false)},
        };
        for (int n = 0; n < numberCount; ++n) {
            Case undone = c;
            undone.number[n] = programsIndex(n);
            changes.push_back({numberRow(n).id, undone});
        }
        const bool viewNamed = !said(words, viewRow(state.view).id).empty();
        if (c.view != 0 && viewNamed != changed(c, frameView)) {
            fault(std::string("the view named: ") + (viewNamed ? "yes" : "no"), state);
        }
        for (const auto& change : changes) {
            const bool named = !said(words, change.id).empty();
            if (named != (keyOf(change.undone) != keyOf(c) && changed(c, change.undone))) {
                fault((change.id.empty() ? std::string("mask edited") : change.id) +
                          " named: " + (named ? "yes" : "no"),
                      state);
            }
        }

        // The caption: whole sentences, within about 250 characters, none
        // of it said twice.
        std::string joinedSentences;
        for (const Said& sentence : sentences) {
            joinedSentences += (joinedSentences.empty() ? "" : " ") + sentence.text;
            if (sentence.text.empty() ||
                std::isupper(static_cast<unsigned char>(sentence.text[0])) == 0 ||
                sentence.text.back() != '.') {
                fault("not a whole sentence: " + sentence.text, state);
            }
        }
        if (caption != joinedSentences) {
            fault("the caption is not its sentences", state);
        }
        if (inProduct && length(caption) > 250) {
            fault("a caption over 250 characters", state);
        }
        for (std::size_t a = 0; a < sentences.size(); ++a) {
            for (std::size_t b = a + 1; b < sentences.size(); ++b) {
                if (sentences[a].text == sentences[b].text) {
                    fault("a sentence said twice", state);
                }
            }
            if (repeats(sentences[a].text)) {
                fault("a sentence that says something twice", state);
            }
        }
        if (said(sentences, "view") != viewSays[c.view]) {
            fault("the view's sentence", state);
        }
        // A pass is spoken of where the window shows it: its GL_ALWAYS and
        // its GL_NEVER give other pictures.
        for (const bool square : {false, true}) {
            Case drawing = c;
            drawing.testOff = false;
            Case none = drawing;
            (square ? drawing.square : drawing.cube) = always;
            (square ? none.square : none.cube) = never;
            const bool seen = changed(drawing, none);
            const std::string sentence = said(sentences, square ? "squaretest" : "cubetest");
            if (sentence.empty() == seen) {
                fault(std::string(square ? "the square" : "the cube") +
                          " pass spoken of: " + (seen ? "no" : "yes"),
                      state);
                continue;
            }
            if (!seen) {
                continue;
            }
            // Where it drew, in the frame without the overlays, by the
            // values under its pixels.
            const Facts& drawn = factsOf(plain(c));
            const GridBits& pixels = square ? drawn.diamond : drawn.cubes;
            const Where where = whereOf(drawn, pixels);
            const int test = square ? c.square : c.cube;
            const std::string wanted =
                c.testOff ? (square ? "The square pass draws the whole diamond (test off)."
                                    : "The cube pass draws the whole cubes (test off).")
                          : fill((square ? squareSays : cubeSays)[static_cast<int>(where)],
                                 {{"comparison", comparisonNames[test]},
                                  {"values", listed(valuesUnder(drawn, pixels))}});
            if (sentence != wanted || (c.testOff && where != Where::everywhere)) {
                fault("what the pass drew, read back: " + wanted, state);
            }
            const std::string word = said(words, square ? "squaretest" : "cubetest");
            if (!word.empty() && word.find(comparisonNames[test]) == std::string::npos) {
                fault("the title's comparison", state);
            }
        }
        // The step's sentence, true of the buffers.
        const std::string step = said(sentences, "step");
        if (step.empty() != (c.step == 0)) {
            fault("the step's sentence", state);
        }
        if (step.find("keeps the mask") != std::string::npos &&
            (c.erase || !std::equal(f.value, f.value + squares, f.written))) {
            fault("\"keeps the mask\" over a stencil buffer that is not the mask", state);
        }
        const Facts& bare = factsOf(plain(c));
        if (step.find("nothing is drawn yet") != std::string::npos &&
            (!bare.depthCleared || (c.view < 3 && !bare.allYellow))) {
            fault("\"nothing is drawn yet\" over a drawn picture", state);
        }
        // The program's mask pass, and no flip: the program's mask.
        const Case programs = programsCase();
        const bool programsMask = !c.erase && !c.flips && c.op == programs.op &&
                                  std::equal(c.number, c.number + numberCount, programs.number);
        for (int s = 0; programsMask && s < squares; ++s) {
            const int column = s / maskGridSize;
            const int row = s % maskGridSize;
            if (f.value[s] != (column % 2 == 0 && row % 2 == 0 ? 1 : 0)) {
                fault("the stencil buffer is not the program's mask", state);
                break;
            }
        }
        if (!f.uniform) {
            fault("a grid square holds two stencil values", state);
        }
        // The stencil view: the buffer's values in their colours, labelled,
        // and the legend naming the colours of those beyond 1.
        if (c.view == 3 && (!bare.stencilViewTrue || !bare.labelsTrue)) {
            fault("the stencil view is not the stencil buffer", state);
        }
        if (said(sentences, "legend") != (c.view == 3 ? legendOf(f) : std::string())) {
            fault("the legend, read back: " + legendOf(f), state);
        }
        // The switches: said where they change the window, as the title names them.
        for (const char* id : {"erase", "mask", "lights"}) {
            if (said(sentences, id).empty() != said(words, id).empty()) {
                fault(std::string("the caption and the title disagree on ") + id, state);
            }
        }
        if (!said(sentences, "erase").empty() && !f.stencilAllZero) {
            fault("the stencil buffer said cleared", state);
        }
    }
    EXPECT_EQ(faults, 0) << "in " << checked.size() << " states, " << facts.size() << " frames";
}

}  // namespace
