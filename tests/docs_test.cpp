// The README and the pages in docs/ tell a reader what to type: the scripts,
// their arguments, the CMake presets, the program's options and its keys.
// These tests hold what they say to the tree: the scripts that exist and the
// usage comment at the top of each, the test command's stages
// (scripts/stages.txt), the presets CMake reads from CMakePresets.json, the
// program's own --help (its options and its keys), the key table
// (app/texts.cmake) and the arrow keys' own handler. Each fails when it
// finds nothing to check.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "scene/scene.h"
#include "texts.h"

namespace fs = std::filesystem;

namespace {

const fs::path sourceDir = STENCIL_SOURCE_DIR;

struct Doc {
    std::string name;  // relative to the source directory, for messages
    std::vector<std::string> lines;
};

// A piece of text a reader would type or copy: an inline code span or a line
// of a fenced block, with the line it is on.
struct Code {
    const Doc* doc;
    int line;
    std::string text;
};

std::vector<std::string> readLines(const fs::path& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

const std::vector<Doc>& docs()
{
    static const std::vector<Doc> all = [] {
        std::vector<fs::path> paths{sourceDir / "README.md"};
        for (const auto& entry : fs::directory_iterator(sourceDir / "docs")) {
            if (entry.path().extension() == ".md") {
                paths.push_back(entry.path());
            }
        }
        std::sort(paths.begin() + 1, paths.end());
        std::vector<Doc> result(paths.size());
        std::transform(paths.begin(), paths.end(), result.begin(), [](const fs::path& path) {
            return Doc{fs::relative(path, sourceDir).generic_string(), readLines(path)};
        });
        return result;
    }();
    return all;
}

std::vector<Code> codeIn(const Doc& doc)
{
    static const std::regex span("`([^`]+)`");
    std::vector<Code> code;
    bool fenced = false;
    for (std::size_t i = 0; i < doc.lines.size(); ++i) {
        const std::string& line = doc.lines[i];
        const int number = static_cast<int>(i) + 1;
        if (line.rfind("```", 0) == 0) {
            fenced = !fenced;
            continue;
        }
        if (fenced) {
            code.push_back({&doc, number, line});
            continue;
        }
        for (std::sregex_iterator it(line.begin(), line.end(), span), end; it != end; ++it) {
            code.push_back({&doc, number, (*it)[1].str()});
        }
    }
    return code;
}

std::string where(const Doc& doc, int line)
{
    return doc.name + ":" + std::to_string(line) + ": ";
}

// What a shell command prints on standard output (and, with `2>&1` in it,
// on standard error).
std::string commandOutput(const std::string& command)
{
    std::string text;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return text;
    }
    char buffer[4096];
    for (std::size_t n = 0; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        text.append(buffer, n);
    }
    pclose(pipe);
    return text;
}

std::string programHelp()
{
    static const std::string help = commandOutput("\"" STENCIL_DEMO_PATH "\" --help");
    return help;
}

std::vector<std::string> helpLines()
{
    std::istringstream in(programHelp());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The options --help lists: those of its usage lines and those that begin an
// indented line (the program's own and the toolkit's).
std::set<std::string> helpOptions()
{
    static const std::regex option(R"((?:^|[\s\[|])(--?[A-Za-z][A-Za-z0-9-]*))");
    static const std::regex listed(R"(^\s+(--?[A-Za-z][A-Za-z0-9-]*))");
    std::set<std::string> options;
    for (const auto& line : helpLines()) {
        std::smatch match;
        if (line.rfind("Usage:", 0) == 0 || line.rfind("   or:", 0) == 0) {
            for (std::sregex_iterator it(line.begin(), line.end(), option), end; it != end; ++it) {
                options.insert((*it)[1].str());
            }
        } else if (std::regex_search(line, match, listed)) {
            options.insert(match[1].str());
        }
    }
    return options;
}

enum class Mode { always, explore };

// The keys --help lists under its "Keys" headings, each with the headings
// ("Keys:" or "Keys with --explore:") it is listed under.
std::map<std::string, std::set<Mode>> helpKeys()
{
    static const std::regex entry(R"(^  (\S(?:.*?\S)??)(?:\s{2,}\S.*)?$)");
    std::map<std::string, std::set<Mode>> keys;
    bool inKeys = false;
    Mode mode = Mode::always;
    for (const auto& line : helpLines()) {
        std::smatch match;
        if (line.empty() || line[0] != ' ') {
            inKeys = line.rfind("Keys", 0) == 0 && !line.empty() && line.back() == ':';
            mode = line.find("--explore") != std::string::npos ? Mode::explore : Mode::always;
        } else if (inKeys && std::regex_match(line, match, entry)) {
            keys[match[1].str()].insert(mode);
        }
    }
    return keys;
}

std::vector<std::string> tokens(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> result;
    for (std::string token; in >> token;) {
        result.push_back(token);
    }
    return result;
}

bool endsCommand(const std::string& token, int brackets)
{
    static const std::set<std::string> operators{"&&", "||", ";", "|", ">", ">>", "2>&1", "#", "<"};
    return brackets == 0 && operators.count(token) > 0;
}

// One command found in the docs: what it runs and its arguments, up to the
// next shell operator. Square brackets, "..." and "|" of a usage line are
// taken out, so that "[--reuse]" and "[build | PORT]" give their words.
struct Command {
    const Code* code;
    std::string name;
    std::vector<std::string> arguments;
};

std::vector<std::string> argumentWords(const std::string& token)
{
    std::string plain;
    for (const char c : token) {
        plain += (c == '[' || c == ']' || c == '|' || c == '(' || c == ')') ? ' ' : c;
    }
    std::vector<std::string> words;
    for (auto word : tokens(plain)) {
        const auto dots = word.find("...");
        if (dots != std::string::npos) {
            word.erase(dots);
        }
        const auto equals = word.find('=');
        if (word.rfind('-', 0) == 0 && equals != std::string::npos) {
            word.erase(equals);
        }
        if (!word.empty()) {
            words.push_back(word);
        }
    }
    return words;
}

// Scripts anywhere in a command; the program where a command begins or
// after wine or exec.
std::vector<Command> commandsIn(const std::vector<Code>& code)
{
    static const std::regex script(R"(^(?:\./)?(scripts/[A-Za-z0-9_.-]+)$)");
    static const std::regex program(R"(^(?:\S*/)?stencil-demo(?:\.exe)?$)");
    std::vector<Command> commands;
    for (const auto& piece : code) {
        const auto words = tokens(piece.text);
        Command* open = nullptr;
        int brackets = 0;
        bool commandStart = true;
        for (std::size_t i = 0; i < words.size(); ++i) {
            const std::string& word = words[i];
            std::smatch match;
            if (endsCommand(word, brackets)) {
                open = nullptr;
                commandStart = true;
                continue;
            }
            if (std::regex_match(word, match, script) ||
                ((commandStart || words[i - 1] == "wine" || words[i - 1] == "exec") &&
                 std::regex_match(word, program))) {
                commands.push_back({&piece, match.empty() ? "stencil-demo" : match[1].str(), {}});
                open = &commands.back();
                brackets = 0;
            } else if (open != nullptr) {
                brackets += static_cast<int>(std::count(word.begin(), word.end(), '['));
                brackets -= static_cast<int>(std::count(word.begin(), word.end(), ']'));
                const auto pieces = argumentWords(word);
                open->arguments.insert(open->arguments.end(), pieces.begin(), pieces.end());
            }
            commandStart = false;
        }
    }
    return commands;
}

// The code of every doc, read once: what is found in it points into it, so
// it lives as long as the docs do.
const std::vector<std::vector<Code>>& docsCode()
{
    static const std::vector<std::vector<Code>> code = [] {
        std::vector<std::vector<Code>> all(docs().size());
        std::transform(docs().begin(), docs().end(), all.begin(), codeIn);
        return all;
    }();
    return code;
}

// What `find` finds in the code of every doc, one doc after another.
template <class Found>
std::vector<Found> foundInDocs(std::vector<Found> (*find)(const std::vector<Code>&))
{
    std::vector<Found> all;
    for (const auto& piece : docsCode()) {
        const auto found = find(piece);
        all.insert(all.end(), found.begin(), found.end());
    }
    return all;
}

// Every command of every doc.
const std::vector<Command>& allCommands()
{
    static const std::vector<Command> commands = foundInDocs(commandsIn);
    return commands;
}

// The comment block at the top of a script, where it says what it takes.
std::string usageComment(const fs::path& script)
{
    std::string comment;
    for (const auto& line : readLines(script)) {
        if (line.rfind("#!", 0) == 0) {
            continue;
        }
        if (line.rfind('#', 0) != 0) {
            break;
        }
        comment += line + "\n";
    }
    return comment;
}

bool mentionsWord(const std::string& text, const std::string& word)
{
    const std::regex quoted(
        "(^|[^A-Za-z0-9_-])" +
        std::regex_replace(word, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") +
        "($|[^A-Za-z0-9_-])");
    return std::regex_search(text, quoted);
}

bool isPlaceholder(const std::string& word)
{
    static const std::regex placeholder(R"(^[A-Z][A-Z0-9_-]*$|^[0-9][0-9x,]*$)");
    return std::regex_match(word, placeholder) || word.find('/') != std::string::npos ||
           word.find('.') != std::string::npos || word.find('*') != std::string::npos;
}

std::vector<std::string> splitCells(const std::string& row)
{
    std::vector<std::string> cells;
    std::string cell;
    for (std::size_t i = 1; i < row.size(); ++i) {
        if (row[i] == '|') {
            cells.push_back(cell);
            cell.clear();
        } else {
            cell += row[i];
        }
    }
    for (auto& text : cells) {
        text.erase(std::remove(text.begin(), text.end(), '`'), text.end());
        text.erase(std::remove(text.begin(), text.end(), '*'), text.end());
        const auto first = text.find_first_not_of(' ');
        const auto last = text.find_last_not_of(' ');
        text = first == std::string::npos ? "" : text.substr(first, last - first + 1);
    }
    return cells;
}

struct KeyRow {
    int line;
    std::string key;
    bool hasMode;
    Mode mode;
};

// A table of a page: its header's cells, and each row's line and cells.
struct Table {
    std::vector<std::string> header;
    std::vector<std::pair<int, std::vector<std::string>>> rows;
};

// Every table of a page whose first column is headed `heading`, in order.
std::vector<Table> tablesHeaded(const Doc& doc, const std::string& heading)
{
    std::vector<Table> tables;
    bool inAny = false;
    bool inOne = false;
    for (std::size_t i = 0; i < doc.lines.size(); ++i) {
        const std::string& line = doc.lines[i];
        if (line.rfind('|', 0) != 0) {
            inAny = false;
            continue;
        }
        const auto cells = splitCells(line);
        if (cells.empty() || cells[0].find("---") == 0) {
            continue;
        }
        if (!inAny) {
            inAny = true;
            inOne = cells[0] == heading;
            if (inOne) {
                tables.push_back({cells, {}});
            }
            continue;
        }
        if (inOne) {
            tables.back().rows.emplace_back(static_cast<int>(i) + 1, cells);
        }
    }
    return tables;
}

// The rows of every table whose first column is headed "key"; a column
// headed "when" says whether the key needs --explore.
std::vector<KeyRow> keyTables(const Doc& doc)
{
    std::vector<KeyRow> rows;
    for (const Table& table : tablesHeaded(doc, "key")) {
        const auto when = std::find(table.header.begin(), table.header.end(), "when");
        const auto whenColumn = static_cast<std::size_t>(when - table.header.begin());
        for (const auto& [line, cells] : table.rows) {
            KeyRow row{line, cells[0], when != table.header.end(), Mode::always};
            if (row.hasMode && whenColumn < cells.size()) {
                row.mode = cells[whenColumn].find("--explore") != std::string::npos ? Mode::explore
                                                                                    : Mode::always;
            }
            rows.push_back(row);
        }
    }
    return rows;
}

TEST(Docs, HelpListsOptionsAndKeys)
{
    // The other tests compare against these; an empty --help would pass them.
    EXPECT_TRUE(helpOptions().count("--explore") == 1) << programHelp();
    EXPECT_TRUE(helpKeys().count("Escape") == 1) << programHelp();
}

TEST(Docs, EveryScriptTheyNameExists)
{
    static const std::regex named(
        R"((?:^|[^A-Za-z0-9_./%-])scripts/([A-Za-z0-9_-]+(?:\.[A-Za-z0-9]+)?))");
    int scripts = 0;
    for (const auto& doc : docs()) {
        for (std::size_t i = 0; i < doc.lines.size(); ++i) {
            const std::string& line = doc.lines[i];
            for (std::sregex_iterator it(line.begin(), line.end(), named), end; it != end; ++it) {
                ++scripts;
                const fs::path script = sourceDir / "scripts" / (*it)[1].str();
                EXPECT_TRUE(fs::is_regular_file(script))
                    << where(doc, static_cast<int>(i) + 1) << "scripts/" << (*it)[1]
                    << " does not exist";
            }
        }
    }
    EXPECT_GT(scripts, 0) << "no script named in the docs";
}

// The test command's stages, in its order: the first word of each line of
// its one list that is not a comment.
std::vector<std::string> stageNames()
{
    std::vector<std::string> names;
    for (const auto& line : readLines(sourceDir / "scripts" / "stages.txt")) {
        const auto words = tokens(line);
        if (!words.empty() && words[0][0] != '#') {
            names.push_back(words[0]);
        }
    }
    return names;
}

TEST(Docs, ScriptArgumentsAreTheOnesTheScriptTakes)
{
    const auto options = helpOptions();
    const auto stages = stageNames();
    ASSERT_FALSE(stages.empty()) << "no stages read from scripts/stages.txt";
    for (const auto& command : allCommands()) {
        if (command.name == "stencil-demo" || !fs::is_regular_file(sourceDir / command.name)) {
            continue;
        }
        const std::string usage = usageComment(sourceDir / command.name);
        for (const auto& argument : command.arguments) {
            if (isPlaceholder(argument)) {
                continue;
            }
            const std::string at =
                where(*command.code->doc, command.code->line) + command.name + " " + argument;
            if (command.name == "scripts/run") {
                // Its arguments go to the program.
                EXPECT_TRUE(argument[0] != '-' || options.count(argument) == 1)
                    << at << ": not in --help";
            } else if (command.name == "scripts/test") {
                EXPECT_TRUE(std::find(stages.begin(), stages.end(), argument) != stages.end())
                    << at << ": not a stage of scripts/stages.txt";
            } else {
                EXPECT_TRUE(mentionsWord(usage, argument))
                    << at << ": not in the script's usage comment";
            }
        }
    }
}

// The table of stages in docs/testing.md names the test command's stages, in
// its order, each once.
TEST(Docs, TheStagesTableIsTheTestCommands)
{
    const auto found = std::find_if(docs().begin(), docs().end(),
                                    [](const Doc& doc) { return doc.name == "docs/testing.md"; });
    ASSERT_NE(found, docs().end()) << "no docs/testing.md";
    const Doc* testing = &*found;
    // The first table headed "stage"; the later one of times has the stages
    // for its columns.
    std::vector<std::string> listed;
    const std::vector<Table> tables = tablesHeaded(*testing, "stage");
    if (!tables.empty()) {
        std::transform(tables.front().rows.begin(), tables.front().rows.end(),
                       std::back_inserter(listed), [](const auto& row) { return row.second[0]; });
    }
    EXPECT_FALSE(listed.empty()) << "docs/testing.md has no table headed \"stage\"";
    EXPECT_EQ(listed, stageNames()) << "docs/testing.md's stages, against scripts/stages.txt's";
}

TEST(Docs, ProgramOptionsAreInItsHelp)
{
    const auto options = helpOptions();
    int commands = 0;
    for (const auto& command : allCommands()) {
        if (command.name != "stencil-demo") {
            continue;
        }
        ++commands;
        for (const auto& argument : command.arguments) {
            if (argument[0] == '-') {
                EXPECT_EQ(options.count(argument), 1U)
                    << where(*command.code->doc, command.code->line) << "stencil-demo " << argument
                    << ": not in --help";
            }
        }
    }
    EXPECT_GT(commands, 0) << "no command line of the program found in the docs";
}

TEST(Docs, OptionsNamedAloneAreTheProgramsOrAScripts)
{
    // "`--reuse` keeps ..." in the text: an option the program's help or a
    // script's usage comment names. Another tool's option is written with
    // its command ("`ctest -j N`").
    static const std::regex alone(R"(^--?[A-Za-z][A-Za-z0-9-]*$)");
    std::string usages;
    for (const auto& entry : fs::directory_iterator(sourceDir / "scripts")) {
        usages += usageComment(entry.path());
    }
    for (const auto& doc : docs()) {
        for (const auto& piece : codeIn(doc)) {
            if (std::regex_match(piece.text, alone)) {
                EXPECT_TRUE(mentionsWord(programHelp(), piece.text) ||
                            mentionsWord(usages, piece.text))
                    << where(doc, piece.line) << piece.text
                    << ": neither in --help nor in a script's usage comment";
            }
        }
    }
}

TEST(Docs, KeyTablesHoldTheKeysOfTheHelp)
{
    const auto keys = helpKeys();
    for (const auto& doc : docs()) {
        const auto rows = keyTables(doc);
        std::set<std::string> listed;
        for (const auto& row : rows) {
            listed.insert(row.key);
            const auto found = keys.find(row.key);
            if (found == keys.end()) {
                ADD_FAILURE() << where(doc, row.line) << "key " << row.key << ": not in --help";
                continue;
            }
            if (row.hasMode) {
                EXPECT_EQ(found->second.count(row.mode), 1U)
                    << where(doc, row.line) << "key " << row.key << ": --help lists it "
                    << (row.mode == Mode::explore ? "without" : "only with") << " --explore";
            }
        }
        if (doc.name == "README.md") {
            // The README's table is the reader's one list: every key, once.
            EXPECT_EQ(listed.size(), rows.size()) << "README.md: a key listed twice";
            for (const auto& [key, modes] : keys) {
                EXPECT_EQ(listed.count(key), 1U)
                    << "README.md: key " << key << " of --help is not in its table";
            }
        }
    }
}

TEST(Docs, PathsAndLinksPointIntoTheTree)
{
    // A path into one of the project's folders, as a code span or a link.
    static const std::regex sourcePath(
        R"(^(?:app|platform|scene|explore|web|support|tools|bench|tests|scripts|cmake|docs)/[A-Za-z0-9_./-]*$)");
    static const std::regex link(R"(\]\(([^)\s]+)\)|src="([^"]+)\")");
    int paths = 0;
    int links = 0;
    for (const auto& doc : docs()) {
        const fs::path base = (sourceDir / doc.name).parent_path();
        for (const auto& piece : codeIn(doc)) {
            for (const auto& word : tokens(piece.text)) {
                if (std::regex_match(word, sourcePath)) {
                    ++paths;
                    EXPECT_TRUE(fs::exists(sourceDir / word))
                        << where(doc, piece.line) << word << " does not exist";
                }
            }
        }
        // A fenced block is text to copy (the page's frame snippet names where
        // a course puts the page), not a link of these pages.
        bool fenced = false;
        for (std::size_t i = 0; i < doc.lines.size(); ++i) {
            const std::string& line = doc.lines[i];
            if (line.rfind("```", 0) == 0) {
                fenced = !fenced;
            }
            if (fenced) {
                continue;
            }
            for (std::sregex_iterator it(line.begin(), line.end(), link), end; it != end; ++it) {
                std::string target = (*it)[1].matched ? (*it)[1].str() : (*it)[2].str();
                if (target.find("://") != std::string::npos || target.rfind('#', 0) == 0 ||
                    target.rfind("mailto:", 0) == 0) {
                    continue;
                }
                target.erase(std::min(target.find('#'), target.size()));
                ++links;
                EXPECT_TRUE(fs::exists(base / target))
                    << where(doc, static_cast<int>(i) + 1) << target << " does not exist";
            }
        }
    }
    EXPECT_GT(paths, 0) << "no path into the project's folders found in the docs";
    EXPECT_GT(links, 0) << "no link to a file found in the docs";
}

// The presets CMake reads from CMakePresets.json, by kind
// ("configurePresets", "buildPresets", "testPresets", "workflowPresets"), as
// `cmake --list-presets=all` lists them (hidden ones are not).
std::map<std::string, std::set<std::string>> presetNames()
{
    static const std::regex heading(R"(^Available (\w+) presets:)");
    static const std::regex name(R"re(^  "([^"]+)")re");
    std::map<std::string, std::set<std::string>> names;
    std::istringstream listing(
        commandOutput("cd \"" STENCIL_SOURCE_DIR "\" && cmake --list-presets=all 2>&1"));
    std::string kind;
    for (std::string line; std::getline(listing, line);) {
        std::smatch match;
        if (std::regex_search(line, match, heading)) {
            kind = match[1].str() + "Presets";
        } else if (!kind.empty() && std::regex_search(line, match, name)) {
            names[kind].insert(match[1].str());
        }
    }
    return names;
}

// A cmake or ctest command in the docs: which presets it names and with
// which kind, and its options, up to the next shell operator.
struct ToolCommand {
    const Code* code;
    std::string tool;  // "cmake" or "ctest"
    std::string mode;  // cmake's "--build", "--workflow" or "--install", or ""
    std::vector<std::string> presets;
    std::vector<std::string> options;
};

std::vector<ToolCommand> toolCommandsIn(const std::vector<Code>& code)
{
    std::vector<ToolCommand> commands;
    for (const auto& piece : code) {
        const auto words = tokens(piece.text);
        ToolCommand* open = nullptr;
        for (std::size_t i = 0; i < words.size(); ++i) {
            const std::string& word = words[i];
            if (endsCommand(word, 0)) {
                open = nullptr;
            } else if (open == nullptr && (word == "cmake" || word == "ctest")) {
                commands.push_back({&piece, word, "", {}, {}});
                open = &commands.back();
            } else if (open != nullptr && word.rfind('-', 0) == 0) {
                if (word == "--preset" && i + 1 < words.size()) {
                    open->presets.push_back(words[++i]);
                } else if (word.rfind("--preset=", 0) == 0) {
                    open->presets.push_back(word.substr(9));
                } else if (open->tool == "cmake" && open->options.empty() && open->mode.empty() &&
                           (word == "--build" || word == "--workflow" || word == "--install")) {
                    open->mode = word;
                } else {
                    open->options.push_back(word);
                }
            }
        }
    }
    return commands;
}

const std::vector<ToolCommand>& allToolCommands()
{
    static const std::vector<ToolCommand> commands = foundInDocs(toolCommandsIn);
    return commands;
}

// `cmake --preset NAME`, `cmake --build --preset NAME`, `ctest --preset
// NAME`: a preset of that kind in CMakePresets.json.
TEST(Docs, PresetsTheyNameAreInThePresetsFile)
{
    const auto presets = presetNames();
    ASSERT_GT(presets.count("testPresets"), 0U) << "cmake --list-presets listed no test presets";
    int named = 0;
    for (const auto& command : allToolCommands()) {
        const std::string kind = command.tool == "ctest"        ? "testPresets"
                                 : command.mode == "--build"    ? "buildPresets"
                                 : command.mode == "--workflow" ? "workflowPresets"
                                 : command.mode.empty()         ? "configurePresets"
                                                                : "";
        for (const auto& preset : command.presets) {
            if (isPlaceholder(preset)) {
                continue;
            }
            ++named;
            const auto found = presets.find(kind);
            EXPECT_TRUE(found != presets.end() && found->second.count(preset) == 1)
                << where(*command.code->doc, command.code->line) << command.tool << " "
                << command.mode << (command.mode.empty() ? "" : " ") << "--preset " << preset
                << ": no such preset among the " << kind << " of CMakePresets.json";
        }
    }
    EXPECT_GT(named, 0) << "no preset named in the docs";
}

// Every option of a cmake or ctest command line is one that the tool's own
// help names (`-j8` as `-j`, `-DNAME=VALUE` as `-D`, `--option=VALUE` as
// `--option`).
TEST(Docs, CMakeAndCTestOptionsAreTheToolsOwn)
{
    const std::map<std::string, std::string> help = {
        {"cmake", commandOutput("cmake --help 2>&1")},
        {"cmake --build", commandOutput("cmake --build 2>&1")},
        {"cmake --install", commandOutput("cmake --install 2>&1")},
        {"cmake --workflow", commandOutput("cmake --workflow --help 2>&1")},
        {"ctest", commandOutput("ctest --help 2>&1")},
    };
    for (const auto& [tool, text] : help) {
        ASSERT_NE(text.find("--"), std::string::npos) << tool << " printed no help";
    }
    int options = 0;
    for (const auto& command : allToolCommands()) {
        const std::string tool = command.tool + (command.mode.empty() ? "" : " " + command.mode);
        for (std::string option : command.options) {
            ++options;
            option = option.rfind("--", 0) == 0 ? option.substr(0, option.find('='))
                                                : option.substr(0, 2);
            EXPECT_TRUE(mentionsWord(help.at(tool), option))
                << where(*command.code->doc, command.code->line) << tool << " " << option
                << ": not an option its help names";
        }
    }
    EXPECT_GT(options, 0) << "no option of a cmake or ctest command found in the docs";
}

// The running text of a page: its paragraphs and list items joined into one
// line each, without fenced blocks, tables, headings and HTML, each with the
// line it starts on.
std::vector<std::pair<int, std::string>> docParagraphs(const Doc& doc)
{
    static const std::regex itemStart(R"(^\s*(- |[0-9]+\. ))");
    std::vector<std::pair<int, std::string>> result;
    bool fenced = false;
    bool open = false;
    for (std::size_t i = 0; i < doc.lines.size(); ++i) {
        const std::string& line = doc.lines[i];
        if (line.rfind("```", 0) == 0) {
            fenced = !fenced;
            open = false;
            continue;
        }
        const auto first = line.find_first_not_of(' ');
        if (fenced || first == std::string::npos || line[first] == '|' || line[first] == '<' ||
            line[first] == '#') {
            open = false;
            continue;
        }
        if (!open || std::regex_search(line, itemStart)) {
            result.emplace_back(static_cast<int>(i) + 1, "");
            open = true;
        }
        result.back().second += " " + line.substr(first);
    }
    return result;
}

// The words of a text that say what a key does: lower case, cut to their
// first four letters (so that "pauses" is "pause"), without the short and the
// common ones and the scene's nouns that many keys' texts share.
std::set<std::string> meaningWords(const std::string& text)
{
    static const std::set<std::string> common{
        "with",    "when",  "what",  "that",  "them",   "each",    "again", "press",   "show",
        "shows",   "shown", "their", "from",  "into",   "over",    "only",  "also",    "gives",
        "back",    "this",  "then",  "here",  "there",  "instead", "place", "diamond", "colour",
        "colours", "frame", "cube",  "cubes", "window", "view",    "views"};
    std::set<std::string> words;
    std::string word;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : ' ';
        if (std::isalpha(static_cast<unsigned char>(c)) != 0) {
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            continue;
        }
        if (word.size() >= 4 && common.count(word) == 0) {
            words.insert(word.substr(0, 4));
        }
        word.clear();
    }
    return words;
}

// A key named in a sentence ("`t` turns the stencil test off", "Space
// pauses the spin") is followed, up to the next key or the clause's end, by
// what the key table says it does: a clause that shares no word with the
// key's own text but words with another key's names the wrong key.
TEST(Docs, KeysNamedInSentencesDoWhatTheySay)
{
    std::map<std::string, std::set<std::string>> own;
    std::set<std::string> anyKeys;
    for (const KeyText& key : keyTexts) {
        own[key.name] =
            meaningWords(std::string(key.effect) +
                         (std::strlen(key.name) > 1 ? std::string(" ") + key.name : ""));
        anyKeys.insert(own[key.name].begin(), own[key.name].end());
    }
    static const std::regex mention("`([^`]+)`|\\b(Space|Escape)\\b");
    static const std::regex clauseEnd("[.;:,()]");
    int clauses = 0;
    for (const auto& doc : docs()) {
        for (const auto& [line, text] : docParagraphs(doc)) {
            std::vector<std::smatch> keys;
            for (std::sregex_iterator it(text.begin(), text.end(), mention), end; it != end; ++it) {
                const std::string name = (*it)[1].matched ? (*it)[1].str() : (*it)[2].str();
                if (own.count(name) == 1) {
                    keys.push_back(*it);
                }
            }
            for (std::size_t k = 0; k < keys.size(); ++k) {
                const std::string name = keys[k][1].matched ? keys[k][1].str() : keys[k][2].str();
                const auto from = static_cast<std::size_t>(keys[k].position(0) + keys[k].length(0));
                const auto to = k + 1 < keys.size()
                                    ? static_cast<std::size_t>(keys[k + 1].position(0))
                                    : text.size();
                std::string clause = text.substr(from, to - from);
                std::smatch stop;
                if (std::regex_search(clause, stop, clauseEnd)) {
                    clause.erase(static_cast<std::size_t>(stop.position(0)));
                }
                const std::set<std::string> words = meaningWords(clause);
                const std::set<std::string>& mine = own[name];
                const bool itsOwn = std::any_of(words.begin(), words.end(), [&mine](const auto& w) {
                    return mine.count(w) == 1;
                });
                const bool another = std::any_of(words.begin(), words.end(), [&](const auto& w) {
                    return anyKeys.count(w) == 1 && mine.count(w) == 0;
                });
                clauses += words.empty() ? 0 : 1;
                EXPECT_TRUE(itsOwn || !another)
                    << where(doc, line) << "key " << name << ":" << clause
                    << ": says what another key does (app/texts.cmake: " << name << ", "
                    << std::find_if(std::begin(keyTexts), std::end(keyTexts),
                                    [&name](const KeyText& key) { return key.name == name; })
                           ->effect
                    << ")";
            }
        }
    }
    EXPECT_GT(clauses, 10) << "no sentence about a key found";
}

// The README's way to the docs' pictures: the diamond starts where it says,
// and the presses it gives take it, through the arrow keys' own handler, to
// where it says.
TEST(Docs, TheReadmesPressesTakeTheDiamondWhereItSays)
{
    std::string readme;
    for (const auto& line : docs().front().lines) {
        readme += line + " ";
    }
    const float startX = squareX;
    const float startY = squareY;
    std::smatch start;
    ASSERT_TRUE(std::regex_search(
        readme, start, std::regex(R"(diamond's lowest corner is at \((-?\d+), (-?\d+)\))")))
        << "README.md does not say where the diamond starts";
    EXPECT_EQ(std::stof(start[1].str()), startX);
    EXPECT_EQ(std::stof(start[2].str()), startY);

    struct ReadmeWalk {
        int right;
        int up;
        float x;
        float y;
    };
    std::vector<ReadmeWalk> walks;
    static const std::regex both(
        R"((\d+) presses of → and (\d+) of ↑ take it to \((\d+), (\d+)\))");
    static const std::regex each(R"(at \((\d+), (\d+)\): (\d+) presses of each)");
    for (std::sregex_iterator it(readme.begin(), readme.end(), both), end; it != end; ++it) {
        walks.push_back(
            {std::stoi((*it)[1]), std::stoi((*it)[2]), std::stof((*it)[3]), std::stof((*it)[4])});
    }
    for (std::sregex_iterator it(readme.begin(), readme.end(), each), end; it != end; ++it) {
        walks.push_back(
            {std::stoi((*it)[3]), std::stoi((*it)[3]), std::stof((*it)[1]), std::stof((*it)[2])});
    }
    ASSERT_EQ(walks.size(), 2U) << "README.md gives no presses to the pictures' places";
    for (const ReadmeWalk& walk : walks) {
        squareX = startX;
        squareY = startY;
        for (int i = 0; i < walk.right; ++i) {
            specialKeys(GLUT_KEY_RIGHT, 0, 0);
        }
        for (int i = 0; i < walk.up; ++i) {
            specialKeys(GLUT_KEY_UP, 0, 0);
        }
        EXPECT_NEAR(squareX, walk.x, 1e-4) << walk.right << " presses of →";
        EXPECT_NEAR(squareY, walk.y, 1e-4) << walk.up << " presses of ↑";
    }
    squareX = startX;
    squareY = startY;
}

}  // namespace
