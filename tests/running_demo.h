#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/demo_process.h"

// A test that starts with the program under test running, started with the
// fixture's arguments and environment entries: its window on the screen,
// showing a first frame. At the end, whatever the test did, Escape must end
// the program if it still runs, with status 0 (a program that ended on its
// own must have ended with 0 too), and it must have written nothing on
// standard output but what the test expects. A test that ends it another way waits for that end
// itself, so that Escape cannot end it instead.
class RunningDemo : public ::testing::Test {
protected:
    explicit RunningDemo(std::vector<std::string> arguments = {},
                         std::vector<std::string> environment = {})
        : arguments_(std::move(arguments)), environment_(std::move(environment))
    {
    }

    void SetUp() override
    {
        demo = std::make_unique<DemoProcess>(arguments_, "", environment_);
        window = demo->waitForWindow();
        ASSERT_FALSE(window.empty()) << demo->standardError();
    }

    void TearDown() override
    {
        const bool ranToTheEnd = demo->running();
        if (ranToTheEnd) {
            sendKeys(window, "Escape");
        }
        EXPECT_EQ(demo->waitForExit(30.0), 0)
            << (ranToTheEnd ? "on Escape" : "it had ended before the test did");
        EXPECT_EQ(demo->standardOutput(), expectedOutput);
    }

    std::unique_ptr<DemoProcess> demo;
    std::string window;
    // What the test made the program print (the explorer's changed calls).
    std::string expectedOutput;

private:
    std::vector<std::string> arguments_;
    std::vector<std::string> environment_;
};
