#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "texts.h"

// The texts that are written by hand beside the program's own (the Windows
// README.txt, the README's key table) against the one source the program's
// --help, the page's buttons and the desktop files are made from.

namespace {

std::string contents(const std::string& path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return "";
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

using KeyLine = std::pair<std::string, std::string>;  // name, what it does

std::vector<KeyLine> tableKeys(bool explore)
{
    std::vector<KeyLine> keys;
    for (const KeyText& key : keyTexts) {
        if (key.explore == explore) {
            keys.emplace_back(key.name, key.effect);
        }
    }
    return keys;
}

// The key lines of README.txt under `heading` until the next blank line: a
// name two spaces in, two or more spaces, what it does, and lines indented
// further that go on with it.
std::vector<KeyLine> readmeKeys(const std::vector<std::string>& lines, const std::string& heading)
{
    std::vector<KeyLine> keys;
    std::size_t i = 0;
    while (i < lines.size() && lines[i] != heading) {
        ++i;
    }
    for (++i; i < lines.size() && !trimmed(lines[i]).empty(); ++i) {
        const std::string& line = lines[i];
        if (line.rfind("---", 0) == 0) {
            continue;
        }
        if (line.rfind("   ", 0) == 0 && !keys.empty()) {
            keys.back().second += " " + trimmed(line);
            continue;
        }
        const auto gap = line.find("  ", 2);
        if (line.rfind("  ", 0) != 0 || gap == std::string::npos) {
            ADD_FAILURE() << "not a key line: " << line;
            continue;
        }
        keys.emplace_back(line.substr(2, gap - 2), trimmed(line.substr(gap)));
    }
    return keys;
}

TEST(Texts, WindowsReadmeListsTheKeysOfTheKeyTable)
{
    const auto lines = linesOf(contents(DOCS_DIR "/windows-readme.txt"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(readmeKeys(lines, "Keys"), tableKeys(false));
    EXPECT_EQ(readmeKeys(lines, "With --explore also:"), tableKeys(true));
}

TEST(Texts, WindowsReadmeDescribesTheProgramAsItsHelpDoes)
{
    EXPECT_NE(contents(DOCS_DIR "/windows-readme.txt").find(programDescription), std::string::npos);
}

// Every command it offers uses only an option of the program's that works
// there: the toolkit's (-geometry, which the program overrides, among them)
// are not for a Windows user.
TEST(Texts, WindowsReadmeOffersOnlyOptionsThatWork)
{
    int commands = 0;
    for (const std::string& line : linesOf(contents(DOCS_DIR "/windows-readme.txt"))) {
        std::istringstream words(line);
        std::string word;
        if (!(words >> word) || word != "stencil-demo.exe") {
            continue;
        }
        ++commands;
        while (words >> word && word.rfind('-', 0) == 0) {
            EXPECT_EQ(word, "--explore") << line;
        }
    }
    EXPECT_GE(commands, 2);
}

// The README's key table: a row for each key of the table, its first cell
// the key's name (in backticks or not), another cell what it does.
TEST(Texts, ReadmeHasARowForEachKeyOfTheKeyTable)
{
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : linesOf(contents(SOURCE_DIR "/README.md"))) {
        if (line.rfind('|', 0) != 0) {
            continue;
        }
        std::vector<std::string> cells;
        std::istringstream in(line.substr(1));
        for (std::string cell; std::getline(in, cell, '|');) {
            std::string plain;
            for (const char c : trimmed(cell)) {
                if (c != '`') {
                    plain += c;
                }
            }
            cells.push_back(plain);
        }
        rows.push_back(cells);
    }
    for (const KeyText& key : keyTexts) {
        bool found = false;
        for (const auto& cells : rows) {
            if (cells.empty() || cells.front() != key.name) {
                continue;
            }
            for (std::size_t i = 1; i < cells.size(); ++i) {
                found = found || cells[i].find(key.effect) != std::string::npos;
            }
        }
        EXPECT_TRUE(found) << "no row | " << key.name << " | " << key.effect << " |";
    }
}

}  // namespace
