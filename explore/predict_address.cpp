#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "explore/predict.h"
#include "platform/text.h"

// The address's word for a prediction: `predict=N` opens exercise N, its
// state set up before the words after it; a bare `predict` predicts the
// state the other words set up. The prediction starts once they all are.

const char* const predictWord = "predict";

namespace {

int asked = -1;  // -1: none; 0: the address's own state; 1..: an exercise

}  // namespace

bool applyPredictWord(const std::string& name, const std::string& value, bool bare)
{
    if (name != predictWord) {
        return false;
    }
    const int number = std::atoi(value.c_str());
    if (bare || value.empty()) {
        asked = 0;
    } else if (number >= 1 && number <= exerciseCount() && value == std::to_string(number)) {
        asked = number;
        goToExercise(number);
    } else {
        static bool warned = false;
        if (!warned) {
            warned = true;
            std::fprintf(
                stderr, "%s\n",
                fill(R"(Unknown predict "{value}" in the address, ignored (predict or )"
                     R"(predict=1 to {count}))",
                     {{"value", printable(value)}, {"count", std::to_string(exerciseCount())}})
                    .c_str());
        }
    }
    return true;
}

void startAskedPrediction()
{
    if (asked == 0) {
        startPredicting();
    } else if (asked > 0) {
        // The words after it may have changed the exercise's state.
        prediction.flips = explorer.flipped;
    }
    asked = -1;
}

std::vector<std::string> predictAddress()
{
    if (!prediction.on) {
        return {};
    }
    if (prediction.exercise == 0) {
        return {predictWord};
    }
    return {std::string(predictWord) + "=" + std::to_string(prediction.exercise)};
}
