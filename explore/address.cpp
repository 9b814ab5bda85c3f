/*
 * Writes the explorer's settings as words such as "view=depth" and reads them back, with the row
 * tables giving the names, the values allowed and the program's own defaults for most settings.
 * pageAddress joins the prediction's words, those of an ExplorerState and those of the moving
 * scene. In the other direction applyAddress splits a query and hands each word to applyWord,
 * which writes straight into the globals explorer, squareX, squareY and angle. What depends on
 * other words (the step, a spin, paused=0) waits in an Asked until the last word is read. A value
 * that is refused gives a warning on standard error, and reading goes on.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "explore/explore.h"
#include "explore/predict.h"
#include "platform/text.h"
#include "scene/scene.h"

// The page's address words of a state, and a state from them, both from the
// model's rows: a teacher's link opens exactly the picture it was copied from.

namespace {

// At a step the live paused flag reflects the step's own hold, so the address gives the pause that
// was there before the steps began.
bool pausedInAddress(const ExplorerState& state)
{
    return state.step == 0 ? state.paused : state.pausedBeforeSteps;
}

// A number as the address gives it: to the hundredth, no trailing zeros.
std::string hundredths(float value)
{
    // Rounds once, to whole hundredths, and works on the absolute value: -0.5 gives -50, whose
    // quotient by 100 is 0 and would lose the sign, so the minus is put back at the end. The
    // remainder 50 becomes ".5", 25 becomes ".25" and 5 becomes ".05". A value like -0.004 rounds
    // to 0 and comes out as "0", without a minus.
    const long whole = std::lround(value * 100.0F);
    std::string text = std::to_string(std::labs(whole) / 100);
    const long rest = std::labs(whole) % 100;
    if (rest != 0) {
        text += rest % 10 == 0 ? "." + std::to_string(rest / 10)
                               : (rest < 10 ? ".0" : ".") + std::to_string(rest);
    }
    return (whole < 0 ? "-" : "") + text;
}

// Once per word: a mistake in a link is said, not repeated.
void warn(const std::string& name, const std::string& said)
{
    // Keyed by the word's name, not by the message, and kept for the life of the process: a second
    // bad value for the same name is silent even when it differs from the first.
    static std::set<std::string> warned;
    if (warned.insert(name).second) {
        std::fprintf(stderr, "%s\n", said.c_str());
    }
}

// A value no row has: "Unknown view "inside" in the address, ignored (frame,
// cubes, ...)"; a switch's or a number's: "Unknown value "no" of "paused" in
// the address, ignored (...)".
void unknown(const std::string& name, const std::string& value, const std::string& expected)
{
    warn(name,
         fill(R"(Unknown {name} "{value}" in the address, ignored ({expected}))",
              {{"name", printable(name)}, {"value", printable(value)}, {"expected", expected}}));
}

void unknownValue(const std::string& name, const std::string& value, const std::string& expected)
{
    warn(name,
         fill(R"(Unknown value "{value}" of "{name}" in the address, ignored ({expected}))",
              {{"name", printable(name)}, {"value", printable(value)}, {"expected", expected}}));
}

// Undoes percent encoding and turns "+" into a space: "%2C" becomes a comma. A "%" with fewer than
// two characters after it stays as it is.
std::string decoded(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else {
            out += text[i] == '+' ? ' ' : text[i];
        }
    }
    return out;
}

// Takes the text only if the whole of it is a finite number: "12px", "nan" and the empty text are
// refused, and *value is then left untouched.
bool number(const std::string& text, float* value)
{
    char* end = nullptr;
    const float read = std::strtof(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(read)) {
        return false;
    }
    *value = read;
    return true;
}

// A row's values as a warning lists them: "0, 1, 2 or 3".
std::string listed(const std::vector<std::string>& values)
{
    std::string list;
    for (std::size_t i = 0; i < values.size(); ++i) {
        list += (i == 0 ? "" : i + 1 == values.size() ? " or " : ", ") + values[i];
    }
    return list;
}

// A number row's word: one of its values, or a warning and the program's.
void applyNumber(const NumberRow& row, const std::string& value)
{
    std::vector<std::string> values;
    // Compared as text, so "01" or "+1" does not pass for 1. The same loop gathers the list the
    // warning shows; when a value matches, the list is simply dropped.
    for (const int each : row.values) {
        values.push_back(std::to_string(each));
        if (value == values.back()) {
            explorer.*row.value = each;
            return;
        }
    }
    explorer.*row.value = row.programs;
    unknownValue(row.id, value, listed(values));
}

void applyMaskOp(const std::string& value)
{
    const OpRow& row = maskOpRow();
    std::vector<std::string> values;
    for (const StencilOpRow& op : stencilOpRows()) {
        values.emplace_back(op.id);
        if (value == op.id) {
            explorer.*row.op = op.op;
            return;
        }
    }
    explorer.*row.op = row.programs;
    unknownValue(row.id, value, listed(values));
}

// What the words ask for that can only be settled once the whole address is read, since they may
// come in any order.
struct Asked {
    int step = 0;
    bool spun = false;
    bool pausedSaid = false;
    bool letGo = false;  // paused=0: at a step, a spin let go
};

// Tries the name against the prediction, the view, the row tables and then the three fixed names;
// the first match ends the search. `bare` tells "paused" from "paused=", which both arrive with an
// empty value: the first switches on, the second is refused. A name that matches nothing here is
// dropped without a warning.
void applyWord(const std::string& name, const std::string& value, bool bare, Asked* asked)
{
    if (applyPredictWord(name, value, bare)) {
        return;
    }
    const auto named = [&value](const auto& row) { return value == row.id; };
    if (name == "view") {
        const ViewRow* view = findRow(viewRows(), named);
        if (view == nullptr) {
            unknown(name, value, "frame, cubes, square, stencil or depth");
            return;
        }
        explorer.view = view->view;
        // The stencil and depth views leave passView as it was, so it keeps the last view that was
        // neither.
        if (view->view != View::stencil && view->view != View::depth) {
            explorer.passView = view->view;
        }
        return;
    }
    const PassRow* pass =
        findRow(passRows(), [&name](const PassRow& row) { return name == row.id; });
    if (pass != nullptr) {
        const ComparisonRow* test = findRow(comparisonRows(), named);
        if (test == nullptr) {
            unknown(name, value, "never, less, equal, lequal, greater, notequal, gequal or always");
            return;
        }
        explorer.*pass->test = test->comparison;
        return;
    }
    if (const NumberRow* setting =
            findRow(numberRows(), [&name](const NumberRow& row) { return name == row.id; })) {
        applyNumber(*setting, value);
        return;
    }
    if (name == maskOpRow().id) {
        applyMaskOp(value);
        return;
    }
    // A switch with an empty id has no address word; without the check a word like "=1", whose
    // name is empty, would match it.
    const SwitchRow* row = findRow(switchRows(), [&name](const SwitchRow& each) {
        return *each.id != '\0' && name == each.id;
    });
    if (row != nullptr) {
        const bool pause = row->on == &ExplorerState::paused;
        if (bare || value == "1" || value == "0") {
            asked->pausedSaid = asked->pausedSaid || pause;
            asked->letGo = asked->letGo || (pause && value == "0");
            // paused=0 is only noted here and carried out by applyAddress after the step is
            // entered. Written at once, it would also undo a "paused" earlier in the same address,
            // which stands for the pause before the steps.
            if (!(pause && value == "0")) {
                explorer.*row->on = bare || value == "1";
            }
        } else {
            unknownValue(name, value, name + ", " + name + "=1 or " + name + "=0");
        }
        return;
    }
    float x = 0.0F;
    float y = 0.0F;
    if (name == "step") {
        const int count = static_cast<int>(frameSteps().size());
        const int step = std::atoi(value.c_str());
        // atoi stops at the first character it cannot use, so the number is turned back into text
        // and compared: "3x" and "03" both read as 3 but are refused.
        if (step >= 1 && step <= count && value == std::to_string(step)) {
            asked->step = step;
        } else {
            unknown(name, value, "1 to " + std::to_string(count));
        }
    } else if (name == "diamond") {
        const std::size_t comma = value.find(',');
        // Both halves are read into locals first, so "1,abc" moves the square on neither axis.
        if (comma != std::string::npos && number(value.substr(0, comma), &x) &&
            number(value.substr(comma + 1), &y)) {
            squareX = x;
            squareY = y;
        } else {
            unknownValue(name, value, "diamond=X,Y");
        }
    } else if (name == "spin") {
        if (number(value, &x)) {
            angle = x;
            asked->spun = true;
        } else {
            unknownValue(name, value, "spin=DEGREES");
        }
    }
}

}  // namespace

// Gives only what differs from the program's own settings, and the switches that are on, which
// keeps the address short. Position and spin are not part of an ExplorerState; sceneAddress adds
// them.
std::vector<std::string> explorerAddress(const ExplorerState& state)
{
    const ExplorerState programs;
    std::vector<std::string> words;
    if (state.view != programs.view) {
        words.push_back(std::string("view=") + viewRow(state.view).id);
    }
    for (const PassRow& pass : passRows()) {
        if (state.*pass.test != pass.programs) {
            words.push_back(std::string(pass.id) + "=" + comparisonRow(state.*pass.test).id);
        }
    }
    // Each pass's reference and mask, then the mask pass's operation and
    // its numbers.
    const auto numberWord = [&state, &words](const NumberRow& row) {
        if (state.*row.value != row.programs) {
            words.push_back(std::string(row.id) + "=" + std::to_string(state.*row.value));
        }
    };
    const std::vector<NumberRow>& numbers = numberRows();
    for (const NumberRow& row : numbers) {
        if (numberPass(row) != nullptr) {
            numberWord(row);
        }
    }
    const OpRow& op = maskOpRow();
    if (state.*op.op != op.programs) {
        words.push_back(std::string(op.id) + "=" + stencilOpRow(state.*op.op).id);
    }
    for (const NumberRow& row : numbers) {
        if (numberPass(row) == nullptr) {
            numberWord(row);
        }
    }
    for (const SwitchRow& row : switchRows()) {
        const bool on = row.on == &ExplorerState::paused ? pausedInAddress(state) : state.*row.on;
        if (*row.id != '\0' && on) {
            words.emplace_back(row.id);
        }
    }
    if (state.step != 0) {
        words.push_back("step=" + std::to_string(state.step));
    }
    return words;
}

// Reads the live globals rather than a state passed in. The angle is given only while the spin is
// held. At a step with the spin let go, "paused=0" may follow a "paused" from explorerAddress:
// applyAddress honours both, the first before the step and the second after it.
std::vector<std::string> sceneAddress()
{
    std::vector<std::string> words;
    if (squareX != 0.0F || squareY != 0.0F) {
        words.push_back("diamond=" + hundredths(squareX) + "," + hundredths(squareY));
    }
    if (explorer.paused) {
        words.push_back("spin=" + hundredths(angle));
    }
    // At a step, which holds the spin, a spin let go.
    if (explorer.step != 0 && !explorer.paused) {
        words.emplace_back("paused=0");
    }
    return words;
}

std::vector<std::string> pageAddress()
{
    // The exercise first: its state is set up before the words after it.
    std::vector<std::string> words = predictAddress();
    const std::vector<std::string> state = explorerAddress();
    words.insert(words.end(), state.begin(), state.end());
    const std::vector<std::string> scene = sceneAddress();
    words.insert(words.end(), scene.begin(), scene.end());
    return words;
}

// Names from the rows follow the tables by themselves; the fixed ones at the top have to be kept
// in step with applyWord by hand.
std::vector<std::string> addressNames()
{
    std::vector<std::string> names = {"explore", "view", "step", "diamond", "spin", predictWord};
    const std::vector<PassRow>& passes = passRows();
    std::transform(passes.begin(), passes.end(), std::back_inserter(names),
                   [](const PassRow& row) { return std::string(row.id); });
    const std::vector<NumberRow>& numbers = numberRows();
    std::transform(numbers.begin(), numbers.end(), std::back_inserter(names),
                   [](const NumberRow& row) { return std::string(row.id); });
    names.emplace_back(maskOpRow().id);
    for (const SwitchRow& row : switchRows()) {
        if (*row.id != '\0') {
            names.emplace_back(row.id);
        }
    }
    return names;
}

// Nothing is reset here first: the words are laid over the state as it stands. Order matters at
// the end: the pause from a spin, then the step, then paused=0, then the prediction, and
// stateChanged once everything is in place, even for an empty query.
void applyAddress(const std::string& query)
{
    Asked asked;
    std::size_t start = query.empty() || query[0] != '?' ? 0 : 1;
    // Words are cut at "&" and "=" before decoding, so an encoded "%26" stays inside its value. In
    // "?view=depth&step=3" the words start at 1 and 12; the next start, 19, is past the size of 18
    // and ends the loop. Empty words, as from "&&", are skipped.
    while (start <= query.size()) {
        std::size_t end = query.find('&', start);
        end = end == std::string::npos ? query.size() : end;
        const std::string word = query.substr(start, end - start);
        const std::size_t equals = word.find('=');
        if (!word.empty()) {
            applyWord(decoded(word.substr(0, equals)),
                      equals == std::string::npos ? "" : decoded(word.substr(equals + 1)),
                      equals == std::string::npos, &asked);
        }
        start = end + 1;
    }
    // A spin in a link is a paused one, unless the link says otherwise (a
    // step holds the spin itself).
    if (asked.spun && !asked.pausedSaid && asked.step == 0) {
        explorer.paused = true;
    }
    // The step last: it holds the spin the rest of the address gave.
    if (asked.step != 0) {
        goToStep(asked.step);
    }
    // After goToStep, because the step holds the spin again and would otherwise override the
    // request.
    if (asked.letGo) {
        explorer.paused = false;
    }
    startAskedPrediction();
    stateChanged();
}
