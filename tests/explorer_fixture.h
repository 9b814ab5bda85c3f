#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "explore/explore.h"
#include "explore/predict.h"
#include "tests/harness.h"

// The scene as a fresh process starts it, the explorer off and its mask
// unedited.
inline void resetExplorer()
{
    pointerReleased();
    stopPredicting();
    resetScene();
    explorer = ExplorerState{};
    maskWritten();
}

// A test that starts and ends with the scene reset and the explorer off.
template <class Base> class FreshExplorer : public Base {
protected:
    void SetUp() override { resetExplorer(); }
    void TearDown() override { resetExplorer(); }
};

// One frame through the explorer's display handler; its picture.
inline Picture exploreFrame()
{
    const int before = swapCount;
    exploreDisplay();
    EXPECT_EQ(swapCount, before + 1);
    return lastPicture;
}

// A key pressed and let go, as the keyboard delivers it.
inline void tap(unsigned char key)
{
    exploreKeyboard(key, 0, 0);
    exploreKeyboardUp(key, 0, 0);
}

// Keys typed one after another.
inline void type(const std::string& keys)
{
    for (const char key : keys) {
        tap(static_cast<unsigned char>(key));
    }
}

// An address's words as the address writes them: "view=stencil&erase".
inline std::string joined(const std::vector<std::string>& words)
{
    std::string all;
    for (const std::string& word : words) {
        all += (all.empty() ? "" : "&") + word;
    }
    return all;
}

// What a key pressed and let go prints on standard output.
inline std::string printedBy(unsigned char key)
{
    ::testing::internal::CaptureStdout();
    tap(key);
    return ::testing::internal::GetCapturedStdout();
}

// How many times `part` stands in `text`.
inline std::size_t occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos;
         at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

// A key pressed `times` times over: type(presses('c', 5)).
inline std::string presses(char key, int times)
{
    std::string keys;
    keys.append(static_cast<std::size_t>(times), key);
    return keys;
}
