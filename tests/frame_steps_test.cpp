#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "frame_steps.h"

// The lines the explorer shows for each of the frame's steps against the
// scene's files, read here: each excerpt is one whole function as it stands
// in its file, at the line numbers it gives, and each step shows renderFrame
// with that step's line marked, then the functions that line runs.

namespace {

std::vector<std::string> sourceLines(const std::string& file)
{
    std::ifstream in(std::string(STENCIL_SOURCE_DIR) + "/" + file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

struct StepSourceCase {
    const char* markedCall;              // renderFrame's statement for the step
    std::vector<std::string> functions;  // what the step must show, at least
};

const StepSourceCase stepSources[] = {
    {"glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);", {"renderFrame"}},
    {"lighting();", {"renderFrame", "setupLighting", "setupLight"}},
    {"setupProjection();", {"renderFrame", "setupProjection"}},
    {"cubePass();", {"renderFrame", "drawCubes", "placeCube", "drawCube"}},
    {"squarePass();", {"renderFrame", "drawSquare", "loadMaskGrid"}},
};

TEST(FrameStepSource, EachExcerptIsAWholeFunctionAsItStandsInItsFile)
{
    int excerpts = 0;
    for (const SourceExcerpt& excerpt : frameStepSource) {
        SCOPED_TRACE(std::string(excerpt.file) + ": " + excerpt.name);
        ++excerpts;
        const std::vector<std::string> lines = sourceLines(excerpt.file);
        ASSERT_GE(excerpt.firstLine, 1);
        ASSERT_LE(excerpt.lastLine, static_cast<int>(lines.size()));
        std::string text;
        int signature = 0;
        for (int n = excerpt.firstLine; n <= excerpt.lastLine; ++n) {
            const std::string& line = lines[static_cast<std::size_t>(n) - 1];
            text += line + "\n";
            if (signature == 0 && line.rfind("//", 0) != 0) {
                signature = n;
            }
        }
        EXPECT_EQ(excerpt.text, text);
        ASSERT_GT(signature, 0);
        EXPECT_NE(lines[signature - 1].find(std::string(" ") + excerpt.name + "("),
                  std::string::npos);
        EXPECT_EQ(lines[signature], "{");
        EXPECT_EQ(lines[excerpt.lastLine - 1], "}");
        // The comment right above the function comes with it.
        EXPECT_TRUE(excerpt.firstLine == 1 || lines[excerpt.firstLine - 2].rfind("//", 0) != 0);
    }
    EXPECT_GT(excerpts, frameStepCount);
}

TEST(FrameStepSource, EachStepShowsRenderFrameWithItsLineMarkedThenWhatThatLineRuns)
{
    for (int step = 1; step <= frameStepCount; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const StepSourceCase& expected = stepSources[step - 1];
        std::vector<const SourceExcerpt*> shown;
        for (const SourceExcerpt& excerpt : frameStepSource) {
            if (excerpt.step == step) {
                shown.push_back(&excerpt);
            }
        }
        ASSERT_FALSE(shown.empty());
        const SourceExcerpt& frame = *shown.front();
        EXPECT_STREQ(frame.name, "renderFrame");
        EXPECT_STREQ(frame.file, "scene/frame.cpp");
        const std::vector<std::string> lines = sourceLines(frame.file);
        ASSERT_GE(frame.markedLine, frame.firstLine);
        ASSERT_LE(frame.markedLine, frame.lastLine);
        EXPECT_EQ(lines[frame.markedLine - 1], std::string("    ") + expected.markedCall);
        std::set<std::string> names;
        std::string before = frame.text;
        for (std::size_t i = 1; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i]->markedLine, 0);
            // Called by what came before it (the pass a parameter stands for
            // is display()'s to give).
            if (i > 1) {
                EXPECT_NE(before.find(std::string(shown[i]->name) + "("), std::string::npos)
                    << shown[i]->name << " is called by nothing shown before it";
            }
            before += shown[i]->text;
            EXPECT_TRUE(names.insert(shown[i]->name).second) << shown[i]->name << " twice";
        }
        names.insert("renderFrame");
        for (const std::string& name : expected.functions) {
            EXPECT_EQ(names.count(name), 1U) << name;
        }
    }
}

}  // namespace
