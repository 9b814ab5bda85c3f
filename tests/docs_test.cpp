// The README and the pages in docs/ tell a reader what to type: the scripts,
// their arguments, the program's options and its keys. These tests hold what
// they say to the tree: the scripts that exist and the usage comment at the
// top of each, and the program's own --help (its options and its keys).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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

std::string programHelp()
{
    static const std::string help = [] {
        std::string text;
        FILE* pipe = popen("\"" STENCIL_DEMO_PATH "\" --help", "r");
        if (pipe == nullptr) {
            return text;
        }
        char buffer[4096];
        for (std::size_t n = 0; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
            text.append(buffer, n);
        }
        pclose(pipe);
        return text;
    }();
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

// Every command of every doc; the code it was found in lives as long as the
// docs do.
const std::vector<Command>& allCommands()
{
    static const std::vector<std::vector<Code>> code = [] {
        std::vector<std::vector<Code>> all(docs().size());
        std::transform(docs().begin(), docs().end(), all.begin(), codeIn);
        return all;
    }();
    static const std::vector<Command> commands = [] {
        std::vector<Command> all;
        for (const auto& piece : code) {
            const auto found = commandsIn(piece);
            all.insert(all.end(), found.begin(), found.end());
        }
        return all;
    }();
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

// The rows of every table whose first column is headed "key"; a column
// headed "when" says whether the key needs --explore.
std::vector<KeyRow> keyTables(const Doc& doc)
{
    std::vector<KeyRow> rows;
    int whenColumn = -1;
    bool inTable = false;
    for (std::size_t i = 0; i < doc.lines.size(); ++i) {
        const std::string& line = doc.lines[i];
        if (line.rfind('|', 0) != 0) {
            inTable = false;
            continue;
        }
        const auto cells = splitCells(line);
        if (cells.empty() || cells[0].find("---") == 0) {
            continue;
        }
        if (!inTable) {
            inTable = cells[0] == "key";
            whenColumn = -1;
            for (std::size_t c = 0; c < cells.size(); ++c) {
                if (cells[c] == "when") {
                    whenColumn = static_cast<int>(c);
                }
            }
            continue;
        }
        KeyRow row{static_cast<int>(i) + 1, cells[0], whenColumn >= 0, Mode::always};
        if (row.hasMode && whenColumn < static_cast<int>(cells.size())) {
            row.mode =
                cells[static_cast<std::size_t>(whenColumn)].find("--explore") != std::string::npos
                    ? Mode::explore
                    : Mode::always;
        }
        rows.push_back(row);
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
    for (const auto& doc : docs()) {
        for (std::size_t i = 0; i < doc.lines.size(); ++i) {
            const std::string& line = doc.lines[i];
            for (std::sregex_iterator it(line.begin(), line.end(), named), end; it != end; ++it) {
                const fs::path script = sourceDir / "scripts" / (*it)[1].str();
                EXPECT_TRUE(fs::is_regular_file(script))
                    << where(doc, static_cast<int>(i) + 1) << "scripts/" << (*it)[1]
                    << " does not exist";
            }
        }
    }
}

TEST(Docs, ScriptArgumentsAreTheOnesTheScriptTakes)
{
    const auto options = helpOptions();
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
            } else {
                EXPECT_TRUE(mentionsWord(usage, argument))
                    << at << ": not in the script's usage comment";
            }
        }
    }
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
    for (const auto& doc : docs()) {
        const fs::path base = (sourceDir / doc.name).parent_path();
        for (const auto& piece : codeIn(doc)) {
            for (const auto& word : tokens(piece.text)) {
                if (std::regex_match(word, sourcePath)) {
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
                EXPECT_TRUE(fs::exists(base / target))
                    << where(doc, static_cast<int>(i) + 1) << target << " does not exist";
            }
        }
    }
}

}  // namespace
