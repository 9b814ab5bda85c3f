#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "explore/explore.h"
#include "frame_steps.h"

// The lines the explorer shows for each of the frame's steps against the
// scene's files, read here: each is one whole function as it stands in its
// file, at the line numbers it gives; each step shows renderFrame with the
// line marked with its row's id, then the function its row names, then what
// that calls. And the cutter itself, run on copies of the sources with a
// fault planted in them.

namespace {

std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> sourceLines(const std::string& file)
{
    std::ifstream in(std::string(STENCIL_SOURCE_DIR) + "/" + file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(FrameStepSource, EachFunctionIsWholeAsItStandsInItsFile)
{
    for (const SourceFunction& function : sourceFunctions) {
        SCOPED_TRACE(std::string(function.file) + ": " + function.name);
        const std::vector<std::string> lines = sourceLines(function.file);
        ASSERT_GE(function.firstLine, 1);
        ASSERT_LE(function.lastLine, static_cast<int>(lines.size()));
        std::string text;
        for (int n = function.firstLine; n <= function.lastLine; ++n) {
            text += lines[static_cast<std::size_t>(n) - 1] + "\n";
        }
        EXPECT_EQ(function.text, text);
        const std::string& signature = lines[static_cast<std::size_t>(function.signatureLine) - 1];
        EXPECT_NE(signature.find(std::string(" ") + function.name + "("), std::string::npos);
        EXPECT_EQ(lines[static_cast<std::size_t>(function.signatureLine)], "{");
        EXPECT_EQ(lines[static_cast<std::size_t>(function.lastLine) - 1], "}");
        for (int n = function.firstLine; n < function.signatureLine; ++n) {
            EXPECT_EQ(lines[static_cast<std::size_t>(n) - 1].rfind("//", 0), 0U);
        }
        // The comment right above the function comes with it.
        EXPECT_TRUE(function.firstLine == 1 ||
                    lines[static_cast<std::size_t>(function.firstLine) - 2].rfind("//", 0) != 0);
    }
}

struct StepSourceCase {
    const char* id;          // the step's row
    const char* markedCall;  // renderFrame's statement for the step
    // What the step shows, by file and name, in order, after renderFrame.
    std::vector<std::pair<const char*, const char*>> functions;
};

const StepSourceCase stepSources[] = {
    {"clear", "clear();", {{"scene/frame.cpp", "clearFrame"}}},
    {"lights",
     "lighting();",
     {{"scene/lighting.cpp", "setupLighting"}, {"scene/lighting.cpp", "setupLight"}}},
    {"camera", "setupProjection();", {{"scene/frame.cpp", "setupProjection"}}},
    {"cubes",
     "cubePass();",
     {{"scene/cubes.cpp", "drawCubes"},
      {"scene/cubes.cpp", "drawCubesAfterTheTest"},
      {"scene/cubes.cpp", "placeCube"},
      {"scene/cubes.cpp", "drawCube"}}},
    {"square",
     "squarePass();",
     {{"scene/square.cpp", "drawSquare"},
      {"scene/square.cpp", "drawSquareAfterTheTest"},
      {"scene/mask.cpp", "loadMaskGrid"}}},
};

// Each step's renderFrame line holds its row's id as its mark, and the
// step shows the function its row names, then what that calls, each called
// by the one a level up; for the steps written out above, the very line and
// functions.
TEST(FrameStepSource, EachStepShowsRenderFrameWithItsMarkedLineThenWhatItsRowNames)
{
    ASSERT_EQ(frameStepCount, static_cast<int>(frameSteps().size()));
    for (int step = 1; step <= frameStepCount; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const FrameStep& row = frameSteps()[static_cast<std::size_t>(step) - 1];
        const auto* const found =
            std::find_if(std::begin(stepSources), std::end(stepSources),
                         [&row](const StepSourceCase& c) { return c.id == std::string(row.id); });
        const StepSourceCase* expected = found == std::end(stepSources) ? nullptr : found;
        std::vector<StepFunction> shown;
        std::copy_if(std::begin(frameStepFunctions), std::end(frameStepFunctions),
                     std::back_inserter(shown),
                     [step](const StepFunction& function) { return function.step == step; });
        ASSERT_GE(shown.size(), 2U);
        const SourceFunction& frame = sourceFunctions[shown.front().function];
        EXPECT_STREQ(frame.name, "renderFrame");
        EXPECT_STREQ(frame.file, "scene/frame.cpp");
        EXPECT_EQ(shown.front().depth, 0);
        const int marked = frameStepLines[step - 1];
        ASSERT_GT(marked, frame.signatureLine);
        ASSERT_LT(marked, frame.lastLine);
        const std::string line = sourceLines(frame.file)[static_cast<std::size_t>(marked) - 1];
        EXPECT_EQ(line.substr(line.find("//")), std::string("// step: ") + row.id);
        EXPECT_STREQ(frameStepIds[step - 1], row.id);
        EXPECT_STREQ(sourceFunctions[shown[1].function].file, row.shows.file);
        EXPECT_STREQ(sourceFunctions[shown[1].function].name, row.shows.name);
        EXPECT_EQ(shown[1].depth, 1);
        for (std::size_t i = 2; i < shown.size(); ++i) {
            const SourceFunction& function = sourceFunctions[shown[i].function];
            // Called by the last function one level up.
            std::size_t caller = i - 1;
            while (shown[caller].depth != shown[i].depth - 1) {
                --caller;
            }
            const std::string body = sourceFunctions[shown[caller].function].text;
            EXPECT_NE(body.find(std::string(function.name) + "("), std::string::npos)
                << function.name;
        }
        if (expected == nullptr) {
            continue;
        }
        EXPECT_EQ(line.rfind(std::string("    ") + expected->markedCall, 0), 0U) << line;
        ASSERT_EQ(shown.size(), expected->functions.size() + 1);
        for (std::size_t i = 1; i < shown.size(); ++i) {
            const SourceFunction& function = sourceFunctions[shown[i].function];
            EXPECT_STREQ(function.file, expected->functions[i - 1].first);
            EXPECT_STREQ(function.name, expected->functions[i - 1].second);
        }
    }
}

// The cutter run on copies of the scene's sources and the table of steps,
// one file of them changed: what it says, or what it cut.
struct Planted {
    const char* what;
    const char* file;
    const char* from;  // a line of the file ("" for its end)
    const char* to;    // what takes its place
    const char* says;  // its message on a fault ("" for none: it cuts as ever)
};

const Planted planted[] = {
    {"a file-local function of a called one's name in another file", "scene/lighting.cpp",
     "}  // namespace", "void placeCube(int)\n{\n}\n\n}  // namespace", ""},
    {"a function of a step's name in another file", "scene/square.cpp", "",
     "\nvoid drawCubes()\n{\n}\n", ""},
    {"a wrapped statement in a function a step shows", "scene/cubes.cpp",
     "    glColor3f(0.5F, 0.3F, 0.0F);", "    glColor3f(0.5F,\n              0.3F, 0.0F);", ""},
    {"a step's function twice in its file", "scene/cubes.cpp", "void placeCube(int which)",
     "void drawCubes(int)\n{\n}\n\nvoid placeCube(int which)",
     "scene/cubes.cpp defines drawCubes more than once, at lines 57 and 85 (step 'cubes', "
     "explore/frame_steps.cpp:"},
    {"a step's function missing from its file", "explore/frame_steps.cpp",
     R"({"scene/cubes.cpp", "drawCubes"})", R"({"scene/cubes.cpp", "drawCubs"})",
     "scene/cubes.cpp has no function drawCubs (step 'cubes', explore/frame_steps.cpp:"},
    {"a called function outside an unnamed namespace in two files", "scene/lighting.cpp", "",
     "\nvoid loadMaskGrid()\n{\n}\n",
     "scene/square.cpp: drawSquareAfterTheTest calls loadMaskGrid, which scene/mask.cpp:15 and "
     "scene/lighting.cpp:41 both define"},
    {"a step's call wrapped", "scene/frame.cpp", "    setupProjection();  // step: camera",
     "    setupProjection(  // step: camera\n        );",
     "scene/frame.cpp:21: the line marked for step 'camera' holds only part of its statement"},
    {"a wrapped signature", "scene/square.cpp", "void drawSquare()", "void drawSquare(\n    )",
     "scene/square.cpp:5: drawSquare's signature goes on past its line"},
    {"the marks in another order than the table's rows", "scene/frame.cpp",
     "    cubePass();         // step: cubes", "    cubePass();         // step: square",
     "scene/frame.cpp marks the steps "},
    {"a mark outside renderFrame", "scene/mask.cpp", "    buildStencilMask();",
     "    buildStencilMask();  // step: clear",
     "scene/mask.cpp:12: a step's mark outside scene/frame.cpp:renderFrame"},
};

struct CutResult {
    int status;
    std::string says;
    std::string header;
};

CutResult cutWith(const Planted& fault, const std::filesystem::path& tree)
{
    namespace fs = std::filesystem;
    const char* const sources[] = {"scene/state.cpp", "scene/mask.cpp",   "scene/frame.cpp",
                                   "scene/cubes.cpp", "scene/square.cpp", "scene/lighting.cpp"};
    fs::remove_all(tree);
    fs::create_directories(tree / "scene");
    fs::create_directories(tree / "explore");
    std::string arguments;
    for (const char* file : sources) {
        arguments += std::string(" ") + file;
    }
    std::vector<std::string> files(std::begin(sources), std::end(sources));
    files.emplace_back("explore/frame_steps.cpp");
    for (const std::string& file : files) {
        std::string text = readFile(std::string(STENCIL_SOURCE_DIR) + "/" + file);
        if (file == fault.file) {
            const std::size_t at = *fault.from == '\0' ? text.size() : text.find(fault.from);
            EXPECT_NE(at, std::string::npos) << fault.from << " not in " << file;
            if (at != std::string::npos) {
                text.replace(at, std::string(fault.from).size(), fault.to);
            }
        }
        std::ofstream(tree / file) << text;
    }
    const std::string command =
        std::string(STENCIL_PYTHON) + " " + STENCIL_SOURCE_DIR + "/cmake/frame_steps.py " +
        tree.string() +
        " explore/frame_steps.cpp scene/frame.cpp:renderFrame scene/mask.cpp:buildStencilMask " +
        (tree / "frame_steps.h").string() + " " + (tree / "frame_steps.js").string() + arguments +
        " 2>" + (tree / "says").string();
    const int status = std::system(command.c_str());
    return {status, readFile((tree / "says").string()),
            readFile((tree / "frame_steps.h").string())};
}

// The name and file of each function the header cut, in order.
std::string shownFunctions(const std::string& header)
{
    std::string shown;
    for (std::size_t at = header.find("sourceFunctions[]"); at != std::string::npos;) {
        at = header.find("\n    {\"", at);
        if (at == std::string::npos) {
            break;
        }
        at += 6;
        const std::size_t end = header.find(',', header.find(',', at) + 1);
        shown += header.substr(at, end - at) + "\n";
    }
    return shown;
}

TEST(FrameStepCutter, FindsEachFunctionByFileAndNameAndRefusesWhatItCannotCut)
{
    const std::filesystem::path tree =
        std::filesystem::temp_directory_path() / ("frame-steps-" + std::to_string(::getpid()));
    const std::string ordinary = readFile(std::string(FRAME_STEPS_HEADER));
    for (const Planted& fault : planted) {
        SCOPED_TRACE(fault.what);
        const CutResult cut = cutWith(fault, tree);
        if (*fault.says != '\0') {
            EXPECT_NE(cut.status, 0);
            EXPECT_NE(cut.says.find(std::string("frame_steps: ") + fault.says), std::string::npos)
                << cut.says;
            EXPECT_EQ(cut.header, "") << "a header written";
        } else {
            EXPECT_EQ(cut.status, 0) << cut.says;
            EXPECT_EQ(cut.says, "");
            // The steps show the functions they always did, from the files
            // they always did, and none of the planted one's lines.
            EXPECT_EQ(shownFunctions(cut.header), shownFunctions(ordinary));
            EXPECT_EQ(cut.header.find("(int)\\n{\\n}"), std::string::npos);
            EXPECT_EQ(cut.header.find("void drawCubes()\\n{\\n}"), std::string::npos);
            if (std::string(fault.from).find("glColor3f") != std::string::npos) {
                EXPECT_NE(cut.header.find("glColor3f(0.5F,\\n              0.3F, 0.0F);"),
                          std::string::npos);
            }
        }
    }
    std::filesystem::remove_all(tree);
}

}  // namespace
