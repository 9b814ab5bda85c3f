#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/demo_process.h"

// A test that starts with the program under test running: its window on the
// screen, showing a first frame.
class RunningDemo : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = demo.waitForWindow();
        ASSERT_FALSE(window.empty()) << demo.standardError();
    }

    // Escape; the status the program ends with.
    int quit()
    {
        sendKeys(window, "Escape");
        return demo.waitForExit(20.0);
    }

    DemoProcess demo;
    std::string window;
};
