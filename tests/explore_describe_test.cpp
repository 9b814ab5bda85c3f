#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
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
// passes' comparisons, the clearing, the outlines and the markers: each
// caption and title is held to facts read back from the buffers its frame
// leaves, in a small window, not to the model that wrote them. The facts of
// each state's frame are kept, so that a state is checked against its
// neighbours' frames too (the same state with one change undone).
// The sanitizer and Windows builds run every case in one process, under the
// sanitizers or Wine: there the sweep takes the comparisons that each state's
// checks need (the program's, GL_NEVER, GL_ALWAYS) and GL_EQUAL, a quarter of
// the states.
#if defined(__SANITIZE_ADDRESS__) || defined(_WIN32)
#define STENCIL_SWEEP_SAMPLED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STENCIL_SWEEP_SAMPLED 1
#endif
#endif

namespace sweep {

constexpr int size = 100;  // cells of 10 by 10 pixels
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

struct Case {
    int view;
    bool testOff;
    int step;
    int cube;
    int square;
    bool erase;
    bool mask;
    bool markers;
};

int indexOf(const Case& c)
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

Case caseOf(int i)
{
    Case c{};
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
    return state;
}

// What one frame left: where the cubes and the diamond show, inside the
// mask's cells and outside them (in the depth view the cubes are its greys);
// the stencil values; the picture's fingerprint; whether the spin moved.
struct Facts {
    int cubes[2];    // outside the cells, in them
    int diamond[2];  // outside, in
    bool stencilIsMask;
    bool stencilAllZero;
    bool stencilViewTrue;  // white exactly where the stencil holds 1, black elsewhere
    bool allYellow;
    bool depthCleared;
    std::uint64_t picture;
    bool spun;
};

// A cube's colour, asked once per colour: the pictures share a few hundred.
bool cubeColour(Rgb c)
{
    static std::unordered_map<std::uint32_t, bool> known;
    const std::uint32_t key =
        (static_cast<std::uint32_t>(c.r) << 16U) | (static_cast<std::uint32_t>(c.g) << 8U) | c.b;
    const auto found = known.find(key);
    if (found != known.end()) {
        return found->second;
    }
    return known[key] = isCube(c) && !isYellow(c);
}

Facts read(const ExplorerState& state)
{
    static std::vector<int> cells;
    if (cells.empty()) {
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                cells.push_back(expectedMask(x, y, size, size));
            }
        }
    }
    angle = 30.0F;
    exploreFrame();
    Facts facts{};
    facts.spun = angle != 30.0F;
    const Picture& picture = lastPicture;
    const std::vector<unsigned char> stencil = readStencil(size, size);
    facts.stencilIsMask = true;
    facts.stencilAllZero = true;
    facts.stencilViewTrue = true;
    facts.allYellow = true;
    facts.depthCleared = true;
    facts.picture = std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(picture.rgb.data()), picture.rgb.size()));
    for (std::size_t at = 0; at < cells.size(); ++at) {
        const int cell = cells[at];
        const unsigned char* p = &picture.rgb[3 * at];
        const Rgb c{p[0], p[1], p[2]};
        const int value = stencil[at];
        facts.stencilIsMask = facts.stencilIsMask && value == cell;
        facts.stencilAllZero = facts.stencilAllZero && value == 0;
        const int white = value == 1 ? 255 : 0;
        facts.stencilViewTrue =
            facts.stencilViewTrue && c.r == white && c.g == white && c.b == white;
        const bool yellow = isYellow(c);
        facts.allYellow = facts.allYellow && yellow;
        facts.depthCleared = facts.depthCleared && lastDepth[at] == 1.0F;
        if (state.view == View::depth) {
            facts.cubes[cell] += c.r > 0 ? 1 : 0;
        } else if (!yellow) {
            facts.cubes[cell] += cubeColour(c) ? 1 : 0;
            facts.diamond[cell] += isDiamond(c) ? 1 : 0;
        }
    }
    return facts;
}

enum class Where { nowhere, cells, outside, everywhere };

Where whereOf(const int pixels[2])
{
    if (pixels[0] > 0 && pixels[1] > 0) {
        return Where::everywhere;
    }
    return pixels[1] > 0 ? Where::cells : pixels[0] > 0 ? Where::outside : Where::nowhere;
}

// What a learner should read of each pass, by where its pixels are.
const char* const cubeSays[] = {
    "The cube pass draws nothing ({comparison}).",
    "The cube pass draws in the cells only ({comparison}).",
    "The cube pass draws outside the cells only ({comparison}).",
    "The cube pass draws the whole cubes ({comparison}).",
};
const char* const squareSays[] = {
    "The square pass draws nothing ({comparison}).",
    "The square pass draws in the cells only ({comparison}).",
    "The square pass draws outside the cells only ({comparison}).",
    "The square pass draws the whole diamond ({comparison}).",
};
const char* const viewSays[views] = {
    "Both passes.",
    "The cube pass alone.",
    "The square pass alone.",
    "The stencil buffer, 1 white and 0 black.",
    "The depth buffer, nearer lighter, black where nothing was drawn.",
};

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

}  // namespace sweep

class ExploreSweep : public FreshExplorer<::testing::Test> {};

TEST_F(ExploreSweep, EveryCaptionAndTitleSaysWhatItsFrameLeft)
{
    using namespace sweep;
    resizeWindow(size, size);
    squareX = 5.0F;
    squareY = 3.0F;
    exploreFrame();  // the lights where this diamond leaves them
    std::vector<Facts> facts(count);
    bool erased = false;
    for (int i = 0; i < count; ++i) {
        if (!swept(caseOf(i).cube) || !swept(caseOf(i).square)) {
            continue;
        }
        const ExplorerState state = stateOf(caseOf(i));
        if (erased && !state.erase) {
            maskCleared();  // as `e` pressed again does
        }
        erased = state.erase;
        explorer = state;
        facts[static_cast<std::size_t>(i)] = read(state);
    }
    const auto factsOf = [&facts](const Case& c) { return facts[indexOf(c)]; };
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
        return f.spun && (f.cubes[0] > 0 || f.cubes[1] > 0);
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
        if (++faults <= 20) {
            ADD_FAILURE() << what << "\n  address: " << joined(explorerAddress(state))
                          << "\n  title: " << explorerTitle(state)
                          << "\n  caption: " << explorerCaption(state);
        }
    };
    EXPECT_EQ(explorerTitle(ExplorerState{}), windowTitle);
    for (int i = 0; i < count; ++i) {
        const Case c = caseOf(i);
        if (!swept(c.cube) || !swept(c.square)) {
            continue;
        }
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
        if (list.size() > 62) {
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
        const struct {
            const char* id;
            Case undone;
        } changes[] = {
            {"cubetest", undoing(&Case::cube, programsCube)},
            {"squaretest", undoing(&Case::square, programsSquare)},
            {"erase", undoing(&Case::erase, false)},
            {"notest", undoing(&Case::testOff, false)},
            {"mask", undoing(&Case::mask, false)},
            {"lights", undoing(&Case::markers, false)},
            {"step", undoing(&Case::step, 0)},
        };
        const bool viewNamed = !said(words, viewRow(state.view).id).empty();
        if (c.view != 0 && viewNamed != changed(c, frameView)) {
            fault(std::string("the view named: ") + (viewNamed ? "yes" : "no"), state);
        }
        for (const auto& change : changes) {
            const bool named = !said(words, change.id).empty();
            if (named != (indexOf(change.undone) != i && changed(c, change.undone))) {
                fault(std::string(change.id) + " named: " + (named ? "yes" : "no"), state);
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
        if (length(caption) > 250) {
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
            // Where it drew, in the frame without the overlays.
            const Facts& drawn = factsOf(plain(c));
            const Where where = whereOf(square ? drawn.diamond : drawn.cubes);
            const int test = square ? c.square : c.cube;
            const std::string wanted =
                c.testOff ? (square ? "The square pass draws the whole diamond (test off)."
                                    : "The cube pass draws the whole cubes (test off).")
                          : fill((square ? squareSays : cubeSays)[static_cast<int>(where)],
                                 {{"comparison", comparisonNames[test]}});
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
        if (step.find("keeps the mask") != std::string::npos && !f.stencilIsMask) {
            fault("\"keeps the mask\" over a stencil buffer that is not the mask", state);
        }
        const Facts& bare = factsOf(plain(c));
        if (step.find("nothing is drawn yet") != std::string::npos &&
            (!bare.depthCleared || (c.view < 3 && !bare.allYellow))) {
            fault("\"nothing is drawn yet\" over a drawn picture", state);
        }
        if (c.view == 3 && !bare.stencilViewTrue) {
            fault("the stencil view is not the stencil buffer", state);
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
    EXPECT_EQ(faults, 0) << "in " << count << " states";
}

}  // namespace
