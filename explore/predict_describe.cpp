/*
 * Words a prediction for the caption, the title and standard output, without changing it.
 * predictionSentences and predictionTitle take the lists made for the plain explorer and add to
 * them, or hand them back as they came while no prediction is on. The question and the result are
 * worked out from the state passed in, and predict.cpp prints the same sentences when a prediction
 * begins and at the reveal. Texts are looked up with their {names} in place and filled in
 * afterwards, so a translation can move them.
 */
#include <string>
#include <utility>
#include <vector>

#include "explore/predict.h"
#include "platform/text.h"

// What the caption, the title and standard output say of a prediction, from
// the model: the question names the pass and its test, the result counts the
// squares right and says the rule that decided them.

namespace {

// The question for each pass (each text whole, for the translators' tools).
const char* questionWithTest(Pass pass)
{
    return pass == Pass::cubes ? tr("caption", "Where will the cube pass draw with {call}?")
                               : tr("caption", "Where will the square pass draw with {call}?");
}

const char* questionWithoutTest(Pass pass)
{
    return pass == Pass::cubes
               ? tr("caption", "Where will the cube pass draw with the stencil test off?")
               : tr("caption", "Where will the square pass draw with the stencil test off?");
}

// The result by where the pass draws, for a comparison of the reference
// with the stencil value ({test}: "1 < the stencil value").
const char* comparedResult(Where where)
{
    // The 100 is part of each text and doesn't follow gridSquares, so a grid of another size needs
    // new texts.
    switch (where) {
    case Where::nowhere:
        return tr(
            "caption",
            "{right} of 100 right, as {comparison} keeps a pixel where {test}: nowhere here.");
    case Where::cells:
        return tr("caption", "{right} of 100 right, as {comparison} keeps a pixel where {test}: in "
                             "the cells only here.");
    case Where::outside:
        return tr("caption", "{right} of 100 right, as {comparison} keeps a pixel where {test}: "
                             "outside the cells only here.");
    case Where::everywhere:
        return tr("caption", "{right} of 100 right, as {comparison} keeps a pixel where {test}: "
                             "everywhere here.");
    // Leaves the switch for the text below, the one that lists {values}.
    case Where::some:
        break;
    }
    return tr("caption", "{right} of 100 right, as {comparison} keeps a pixel where {test}: only "
                         "where the stencil holds {values} here.");
}

// A comparison's operator as the program's language writes it.
const char* const operators[] = {"", "<", "==", "<=", ">", "!=", ">=", ""};

// The pass's test as a formula: without the masks where they change neither
// the reference nor any value present.
std::string testFormula(const ExplorerState& state, Pass pass)
{
    // The row holds pointers to members, so the same code reads the reference, mask and test of
    // whichever pass is asked about.
    const PassRow& row = passRow(pass);
    const int mask = state.*row.mask;
    const int ref = state.*row.ref;
    bool plain = (ref & mask) == ref;
    // With reference 1, mask 1 and the values 0 and 1 present, masking changes nothing and the
    // formula is "1 < the stencil value". Once a 2 is present, 2 & 1 = 0 differs from 2, and the
    // masks are written out.
    for (const int value : stencilValuesPresent(state)) {
        plain = plain && (value & mask) == value;
    }
    // The comparison's value is the index into `operators`, so the table must keep the
    // enumeration's order.
    const Filling parts = {{"ref", std::to_string(ref)},
                           {"mask", std::to_string(mask)},
                           {"operator", operators[static_cast<std::size_t>(state.*row.test)]}};
    return plain ? fill(tr("caption", "{ref} {operator} the stencil value"), parts)
                 : fill(tr("caption", "({ref} & {mask}) {operator} (the stencil value & {mask})"),
                        parts);
}

std::string counted(const Prediction& asked)
{
    return std::to_string(asked.exercise);
}

}  // namespace

std::string exerciseName(const Prediction& asked)
{
    if (asked.exercise == 0) {
        return tr("caption", "An exercise of the state set up.");
    }
    return fill(tr("caption", "Exercise {n} of {count}."),
                {{"n", counted(asked)}, {"count", std::to_string(exerciseCount())}});
}

std::string questionSentence(const ExplorerState& state, Pass pass)
{
    // With the test off the stencil function decides nothing, so the question leaves the call out.
    if (state.testOff) {
        return questionWithoutTest(pass);
    }
    const PassRow& row = passRow(pass);
    std::string call = stencilFuncCall(state.*row.test, state.*row.ref, state.*row.mask);
    // The call goes inside a sentence, where its semicolon would stand before the question mark.
    // back() needs a string that isn't empty, hence the first check.
    if (!call.empty() && call.back() == ';') {
        call.pop_back();
    }
    return fill(questionWithTest(pass), {{"call", call}});
}

std::string marksSentence(const Prediction& asked)
{
    const unsigned long marked = asked.marks.count();
    // The count is used twice: trn() picks the singular or plural form by it, and fill() writes it
    // in place of {n}.
    return fill(tr("caption", "Mark the squares where it will draw, then reveal.") +
                    std::string(" ") +
                    trn("caption", "{n} square marked.", "{n} squares marked.", marked),
                {{"n", std::to_string(marked)}});
}

std::string resultSentence(const ExplorerState& state, const Prediction& asked)
{
    const Pass pass = asked.asked;
    const Comparison test = state.*passRow(pass).test;
    // One filling serves all the results below, though each text uses only some of the names.
    const Filling values = {{"right", std::to_string(rightSquares(state, asked))},
                            {"comparison", comparisonName(test)},
                            {"test", testFormula(state, pass)},
                            {"values", valuesKept(state, pass)}};
    // Comes before the comparisons, because a state set to `never` still draws everywhere while
    // the test is off.
    if (state.testOff) {
        return fill(tr("caption", "{right} of 100 right, as with the stencil test off every pixel "
                                  "is kept: everywhere here."),
                    values);
    }
    // `never` and `always` give the same answer whatever the stencil holds, so they are settled
    // before passDraws() is asked, and their texts carry no formula.
    if (test == Comparison::never) {
        return fill(tr("caption", "{right} of 100 right, as {comparison} keeps no pixel: nowhere "
                                  "here."),
                    values);
    }
    if (test == Comparison::always) {
        return fill(tr("caption", "{right} of 100 right, as {comparison} keeps every pixel: "
                                  "everywhere here."),
                    values);
    }
    return fill(comparedResult(passDraws(state, pass)), values);
}

std::vector<Said> predictionSentences(const ExplorerState& state, std::vector<Said> sentences)
{
    if (!prediction.on) {
        return sentences;
    }
    const Pass pass = prediction.asked;
    std::vector<Said> said = {{"predict", exerciseName(prediction)},
                              {"question", questionSentence(state, pass)}};
    // Until the reveal, where the asked pass draws is the learner's to say.
    const std::string hidden = passRow(pass).id;
    // Sentences are matched by id: the one left out carries the id of the asked pass's row. The
    // list was passed by value, so its sentences can be moved out.
    for (Said& sentence : sentences) {
        if (prediction.revealed || sentence.id != hidden) {
            said.push_back(std::move(sentence));
        }
    }
    // Returning here also keeps the score of earlier exercises out of the caption until the
    // reveal.
    if (!prediction.revealed) {
        said.push_back({"marks", marksSentence(prediction)});
        return said;
    }
    // Counted anew from the state given, so it can follow a change made after the reveal, while
    // the stored first try keeps its number.
    said.push_back({"result", resultSentence(state, prediction)});
    const std::string score = scoreSentence();
    // Empty until a built-in exercise has been revealed.
    if (!score.empty()) {
        said.push_back({"score", score});
    }
    return said;
}

std::vector<Said> predictionTitle(const ExplorerState& state, std::vector<Said> words)
{
    if (!prediction.on) {
        return words;
    }
    // The squares right are counted even before the reveal, but the texts chosen then have no
    // {right}, so the title doesn't give the number away.
    const Filling values = {{"n", counted(prediction)},
                            {"count", std::to_string(exerciseCount())},
                            {"right", std::to_string(rightSquares(state, prediction))}};
    const bool exercise = prediction.exercise != 0;
    const char* word = nullptr;
    if (prediction.revealed) {
        word = exercise ? tr("title", "exercise {n} of {count}: {right} of 100")
                        : tr("title", "predict: {right} of 100");
    } else {
        word = exercise ? tr("title", "exercise {n} of {count}: predict") : tr("title", "predict");
    }
    // Goes in front of the other words; with 92 right in the third of 10 exercises it reads
    // "exercise 3 of 10: 92 of 100".
    words.insert(words.begin(), {"predict", fill(word, values)});
    return words;
}
