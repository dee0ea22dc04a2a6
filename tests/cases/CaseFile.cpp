/*
 * Parses a line-based test-case script into a CaseFile: steps written before the first `case` go
 * to its preamble, and later ones go to the newest case. Parser splits the text into trimmed
 * lines. run walks them, skips blanks and `#` lines, and hands each command line to command or
 * expectation. Both build one Step and append it through add, reading any `|` or `[x]`/`[ ]` block
 * lines below through the shared cursor at_. A failing command records its error on the current
 * case (or on the file) and its block lines are skipped, so parsing goes on. DecodeValue turns
 * written values with escapes into bytes, and LoadCaseFile feeds it a file's content.
 */
#include "CaseFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

#include "TestSupport.h"
#include "ui/Ui.h"

namespace trelvix::cases {

// Relies on the declaration order of Op: every op declared at or after ExpectScript counts as an
// expectation, so an op that is not one must be declared before it.
bool IsExpectation(Op op) { return op >= Op::ExpectScript; }
// True for exactly these eight ops, the ones that arrange clock, random sources, files, services,
// web replies, message answers and dialog results.
bool IsSetUp(Op op) {
    switch (op) {
        case Op::Clock:
        case Op::Random:
        case Op::Secure:
        case Op::File:
        case Op::Service:
        case Op::Web:
        case Op::Answer:
        case Op::Dialog: return true;
        default: return false;
    }
}

namespace {

// Only space and tab are blanks here; a carriage return is stripped by TrimRight alone, so one
// inside a line stays part of a word.
bool IsSpace(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimLeft(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    return s;
}

// Also drops '\r', so lines of a CRLF file split at '\n' lose their trailing carriage return.
std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && (IsSpace(s.back()) || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

std::string_view Trim(std::string_view s) { return TrimLeft(TrimRight(s)); }

// The next whitespace-delimited word of `rest`, which moves past it.
std::string_view NextWord(std::string_view& rest) {
    rest = TrimLeft(rest);
    std::size_t end = 0;
    while (end < rest.size() && !IsSpace(rest[end])) ++end;
    std::string_view word = rest.substr(0, end);
    // Skipping blanks after the word leaves `rest` empty or at the next word, which is why callers
    // test rest.empty() to see if anything is left; for "  set  name = 1" the word is "set" and
    // rest becomes "name = 1".
    rest = TrimLeft(rest.substr(end));
    return word;
}

// Returns -1 for anything that is not a hex digit, which DecodeValue treats as a malformed \x
// escape.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The whole view must be a base-10 integer: "12x", "" and a value too big for long long all give
// nullopt, and from_chars takes no leading '+', so "+5" fails too.
std::optional<long long> ToNumber(std::string_view s) {
    long long v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// What `type` can type: the keys that give their character without Shift,
// and Tab; the desktop presses them on its keyboard.
void RequireKeys(std::string_view keys, int line) {
    // Space and tab are listed here; capital letters and shifted symbols such as '!' are rejected,
    // because they would need Shift.
    constexpr std::string_view kPunctuation = " .,-/;=[]'`\\\t";
    for (const char key : keys)
        if (!std::islower(static_cast<unsigned char>(key)) && !std::isdigit(static_cast<unsigned char>(key)) &&
            kPunctuation.find(key) == std::string_view::npos)
            throw ParseError(line,
                             "type presses keys: small letters, digits, space, tab and . , - / ; = [ ] ' ` \\; "
                             "write other text with set");
}

// Days from 1 January 1970 of a proleptic Gregorian date.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // Moves January and February to the end of the previous year, so each year starts in March and
    // a leap day falls last; era counts 400-year cycles, yoe the year within one (0 to 399), doy
    // the day within the March-based year and doe the day within the era.
    y -= m <= 2;
    // Subtracting 399 first makes negative years round down to the earlier era, since integer
    // division truncates toward zero.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Traced for 1970-01-01: y becomes 1969, era 4, yoe 369, doy (153*10+2)/5 = 306, doe
    // 134685+92-3+306 = 135080; 4*146097 + 135080 = 719468, minus 719468 gives 0.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Gregorian rule: 1900 is not a leap year, 2000 is.
bool LeapYear(long long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// "2017-03-08" or "2017-03-08 23:59:59" as an OLE date, worked out here
// rather than with the program's own date code.
double ParseClock(std::string_view text, int line) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    const std::string t(text);
    char tail = 0;
    // The trailing %c catches any text after the seconds: a date-time followed by anything yields
    // 7 conversions, not 6, and is refused.
    const int n = std::sscanf(t.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail);
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A date alone must be exactly ten characters, so "2017-3-8" (three conversions, eight
    // characters) is refused; a full date-time must convert all six fields.
    const bool shapeOk = (n == 3 && t.size() == 10) || n == 6;
    // February gets 29 days only in a leap year, through the bool added to kDays; hours run 0 to
    // 23 and minutes and seconds 0 to 59.
    if (!shapeOk || mo < 1 || mo > 12 || d < 1 || d > kDays[mo - 1] + (mo == 2 && LeapYear(y)) || h > 23 || mi > 59 ||
        s > 59 || h < 0 || mi < 0 || s < 0)
        throw ParseError(line, "clock wants a date as 2017-03-08 23:59:59, got: " + t);
    // Counts days from 1899-12-30, the OLE date origin, and adds the time as a fraction of a day;
    // "2017-03-08 12:00:00" gives 17233 + 25569 = 42802 days plus 0.5, so 42802.5.
    const long long days = DaysFromCivil(y, mo, d) - DaysFromCivil(1899, 12, 30);
    return static_cast<double>(days) + (h * 3600 + mi * 60 + s) / 86400.0;
}

// Only the exact lowercase words are accepted; "On" or an empty word is an error.
bool OnOff(std::string_view word, int line) {
    if (word == "on") return true;
    if (word == "off") return false;
    throw ParseError(line, "expected on or off, got: " + std::string(word));
}

// Reads a double-quoted value from the front of `rest`; escapes stay
// written (DecodeValue turns them into bytes) so \" does not end it.
std::string QuotedWord(std::string_view& rest, int line, const char* what) {
    rest = TrimLeft(rest);
    if (rest.empty() || rest.front() != '"')
        throw ParseError(line, std::string(what) + " must be written in double quotes");
    std::size_t i = 1;
    // A backslash skips the character after it, so \" does not close the value; a backslash just
    // before the end jumps past it and ends in the missing-quote error.
    for (; i < rest.size() && rest[i] != '"'; ++i)
        if (rest[i] == '\\') ++i;
    if (i >= rest.size()) throw ParseError(line, std::string(what) + ": the closing quote is missing");
    std::string written(rest.substr(1, i - 1));
    // For `"a\"b" flags 1` the result is a\"b, still escaped, and rest becomes "flags 1".
    rest = TrimLeft(rest.substr(i + 1));
    return written;
}

// `expect <flag> C on|off`: the control states read as on or off.
const Op* FlagExpectation(std::string_view word) {
    // Static, so the pointer FlagExpectation returns stays valid for the whole run.
    static const std::map<std::string_view, Op> flags{
        {"checked", Op::ExpectChecked},
        {"visible", Op::ExpectVisible},
        {"enabled", Op::ExpectEnabled},
        {"masked", Op::ExpectMasked},
    };
    const auto found = flags.find(word);
    // nullptr tells expectation that the word is not a flag, so it goes on to the other
    // expectation words.
    return found == flags.end() ? nullptr : &found->second;
}

const std::map<std::string_view, int>& KeyNames() {
    // Looked up by KeyCode after the word is lowered, so "Enter" and "ENTER" find "enter".
    static const std::map<std::string_view, int> names = {
        {"back", 8},   {"tab", 9},    {"enter", 13}, {"shiftkey", 16}, {"ctrlkey", 17}, {"esc", 27},
        {"space", 32}, {"pgup", 33},  {"pgdn", 34},  {"end", 35},      {"home", 36},    {"left", 37},
        {"up", 38},    {"right", 39}, {"down", 40},  {"insert", 45},   {"delete", 46},  {"f1", 112},
        {"f2", 113},   {"f3", 114},   {"f4", 115},   {"f5", 116},      {"f6", 117},     {"f7", 118},
        {"f8", 119},   {"f9", 120},   {"f10", 121},  {"f11", 122},     {"f12", 123},
    };
    return names;
}

int KeyCode(std::string_view word, int line) {
    // A number is taken as the code itself, before the single-character case, so "5" gives code 5,
    // not the character code of '5'; a single letter gives its uppercase code, so "a" and "A" give
    // the same code.
    if (auto n = ToNumber(word)) return static_cast<int>(*n);
    if (word.size() == 1 && std::isalnum(static_cast<unsigned char>(word[0])))
        return std::toupper(static_cast<unsigned char>(word[0]));
    std::string lower(word);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto it = KeyNames().find(lower);
    if (it == KeyNames().end()) throw ParseError(line, "unknown key: " + std::string(word));
    return it->second;
}

// "ctrl+shift", "ctrl shift" and "ctrl + shift" all give Ctrl|Shift because each '+' becomes a
// blank; no words give 0, and a repeated word sets the same bit again.
int Modifiers(std::string_view rest, int line) {
    int mods = 0;
    std::string words(rest);
    for (char& c : words)
        if (c == '+') c = ' ';
    std::string_view r = words;
    while (!r.empty()) {
        std::string_view w = NextWord(r);
        if (w == "ctrl") mods |= ui::mod::Ctrl;
        else if (w == "shift") mods |= ui::mod::Shift;
        else if (w == "alt") mods |= ui::mod::Alt;
        else throw ParseError(line, "unknown key modifier: " + std::string(w) + " (ctrl, shift, alt)");
    }
    return mods;
}

// Maps the four answer words to the ui::mb button ids; any other word, including an empty one, is
// an error.
unsigned AnswerId(std::string_view word, int line) {
    if (word == "ok") return ui::mb::IdOk;
    if (word == "cancel") return ui::mb::IdCancel;
    if (word == "yes") return ui::mb::IdYes;
    if (word == "no") return ui::mb::IdNo;
    throw ParseError(line, "unknown answer: " + std::string(word) + " (ok, cancel, yes, no)");
}

// The services a case can point at its web server; README.md lists them.
const std::vector<std::string_view>& ServiceNames() {
    // The service branch of command checks each word against this list, and its error text repeats
    // these same five names.
    static const std::vector<std::string_view> names = {"update", "counter", "mac", "iplookup", "rate"};
    return names;
}

// Bounding to plus or minus one billion keeps the cast to int from overflowing.
std::optional<int> WholeNumber(std::string_view word) {
    auto n = ToNumber(word);
    if (!n || *n < -1000000000LL || *n > 1000000000LL) return std::nullopt;
    return static_cast<int>(*n);
}

// Single use: it holds the lines, the cursor at_ and the CaseFile under construction, and run
// moves that file out.
class Parser {
public:
    // The lines are views into `content`, so the content must outlive the Parser; ParseCaseFile
    // builds and runs it in one expression, and LoadCaseFile's string lives until that call
    // returns.
    Parser(std::string_view content, const std::string& path) {
        file_.path = path;
        if (content.substr(0, 3) == "\xEF\xBB\xBF") content.remove_prefix(3);
        std::size_t start = 0;
        // Using <= makes a text that ends in '\n' give one last empty line, and empty content give
        // a single empty line; both are then skipped as blank.
        while (start <= content.size()) {
            std::size_t end = content.find('\n', start);
            if (end == std::string_view::npos) end = content.size();
            lines_.push_back(TrimRight(content.substr(start, end - start)));
            // When no '\n' is left, end is the size, so start goes one past it and the loop ends.
            start = end + 1;
        }
    }

    CaseFile run() {
        while (at_ < lines_.size()) {
            // Line numbers are 1-based and taken before at_ moves on, so errors point at the
            // command line itself.
            const int line = static_cast<int>(at_) + 1;
            std::string_view text = TrimLeft(lines_[at_++]);
            if (text.empty() || text.front() == '#') continue;
            try {
                command(text, line);
            } catch (const ParseError& e) {
                // Any other exception, such as one thrown while converting a name, is turned into
                // a ParseError for this line. In both cases the command's remaining block lines
                // are skipped, so they are not read as commands of their own.
                fault(e);
                skipBlock();
            } catch (const std::exception& e) {
                fault(ParseError(line, e.what()));
                skipBlock();
            }
        }
        // Leaves file_ moved-from, so a second run would not return the parsed file again.
        return std::move(file_);
    }

private:
    // Errors before the first `case` belong to the file; after that, to the most recent case.
    void fault(const ParseError& e) {
        if (file_.cases.empty()) file_.errors.push_back(e);
        else file_.cases.back().errors.push_back(e);
    }

    // Same split as fault: steps before the first `case` form the preamble that every case shares.
    void add(Step step) {
        if (file_.cases.empty()) file_.preamble.push_back(std::move(step));
        else file_.cases.back().steps.push_back(std::move(step));
    }

    // Peeks at the line under the cursor without consuming it. A `|` line always counts; with
    // `rows`, "[x] |" and "[ ] |" count too, blanks after the box allowed.
    bool blockLineAhead(bool rows) const {
        if (at_ >= lines_.size()) return false;
        std::string_view t = TrimLeft(lines_[at_]);
        if (!t.empty() && t.front() == '|') return true;
        return rows && (t.starts_with("[x]") || t.starts_with("[ ]")) && TrimLeft(t.substr(3)).starts_with("|");
    }

    // Uses the row form so that checkbox rows of a failed `rows` command are skipped as well.
    void skipBlock() {
        while (blockLineAhead(true)) ++at_;
    }

    // `| text` lines: one space after the bar is dropped, the rest is the
    // value, escapes and all; the lines join with nothing between them.
    std::string textBlock(int line) {
        std::string bytes;
        while (blockLineAhead(false)) {
            const int here = static_cast<int>(at_) + 1;
            // Each block line is decoded on its own, so an escape cannot span two lines.
            std::string_view t = TrimLeft(lines_[at_++]).substr(1);
            // Only one space after the bar is dropped, so "|  c" keeps " c"; trailing blanks were
            // already cut by the constructor, so a value ending in a space needs \x20.
            if (!t.empty() && t.front() == ' ') t.remove_prefix(1);
            try {
                bytes += DecodeValue(t);
            } catch (const std::exception& e) {
                // Reports the block line's own number, not the command's.
                throw ParseError(here, e.what());
            }
        }
        (void)line;
        return bytes;
    }

    // `= value` on the command line, or a block of `|` lines below it.
    std::string value(std::string_view rest, int line, const std::string& what) {
        rest = TrimLeft(rest);
        const bool inline_ = !rest.empty() && rest.front() == '=';
        const bool block = blockLineAhead(false);
        if (inline_ && block) throw ParseError(line, what + ": give either `= value` or `|` lines, not both");
        if (inline_) return DecodeValue(Trim(rest.substr(1)));
        if (!rest.empty()) throw ParseError(line, what + ": expected `= value` after it, got: " + std::string(rest));
        if (!block) throw ParseError(line, what + ": expected `= value` or `|` lines below it");
        return textBlock(line);
    }

    // "[x] | a | b |" gives a checked row with cells "a" and "b"; "| a | b" gives the same cells,
    // unchecked.
    std::vector<Row> rowBlock() {
        std::vector<Row> rows;
        while (blockLineAhead(true)) {
            const int here = static_cast<int>(at_) + 1;
            std::string_view t = TrimLeft(lines_[at_++]);
            Row row;
            // blockLineAhead(true) has already checked the line, so a leading '[' means the
            // three-character box form and t[1] is 'x' or a blank.
            if (t.front() == '[') {
                row.checked = t[1] == 'x';
                t = TrimLeft(t.substr(3));
            }
            t.remove_prefix(1);  // the leading bar
            // Cells split at bars not escaped; a bar at the end closes the row.
            std::vector<std::string_view> cells;
            std::size_t from = 0;
            for (std::size_t i = 0; i < t.size(); ++i) {
                // Skipping the escaped character keeps \| inside the cell; DecodeValue turns it
                // into a bar later.
                if (t[i] == '\\') {
                    ++i;
                    continue;
                }
                if (t[i] == '|') {
                    cells.push_back(t.substr(from, i - from));
                    from = i + 1;
                }
            }
            // Text after the last bar becomes a cell; a bare "|" gives one empty cell, so every
            // row has at least one.
            if (from < t.size() || cells.empty()) cells.push_back(t.substr(from));
            try {
                // Cells are trimmed, so blanks around a cell's text do not count.
                for (std::string_view c : cells) row.cells.push_back(DecodeValue(Trim(c)));
            } catch (const std::exception& e) {
                throw ParseError(here, e.what());
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }

    // A word starting with '=' means the name was left out, as in `set = 1`. shownName keeps the
    // name as written for messages, while control holds test::G of it.
    Step named(Op op, std::string_view& rest, int line, const char* command) {
        Step s;
        s.op = op;
        s.line = line;
        std::string_view name = NextWord(rest);
        if (name.empty() || name.front() == '=') throw ParseError(line, std::string(command) + " needs a control name");
        s.shownName = std::string(name);
        s.control = test::G(name);
        return s;
    }

    void noMore(std::string_view rest, int line) {
        if (!TrimLeft(rest).empty()) throw ParseError(line, "unexpected text at the end: " + std::string(rest));
    }

    // The first word picks the command. `expect` and `wait expect` go to expectation, which adds
    // its own step. Every other branch fills `s` and reaches add at the end, so a command that
    // throws adds no step.
    void command(std::string_view text, int line) {
        std::string_view rest = text;
        const std::string word(NextWord(rest));
        if (word == "case") {
            Case c;
            c.name = std::string(Trim(rest));
            c.line = line;
            if (c.name.empty()) throw ParseError(line, "a case needs a name");
            // Opening a case makes add and fault target it from here on.
            file_.cases.push_back(std::move(c));
            return;
        }
        if (word == "expect") return expectation(rest, line, false);
        if (word == "wait") {
            if (NextWord(rest) != "expect")
                throw ParseError(line, "wait is written before an expectation: wait expect ...");
            return expectation(rest, line, true);
        }

        Step s;
        s.line = line;
        if (word == "clock") {
            s.op = Op::Clock;
            s.date = ParseClock(Trim(rest), line);
        } else if (word == "random" || word == "secure") {
            s.op = word == "random" ? Op::Random : Op::Secure;
            // Values are optional: a bare `random` gives an empty list.
            while (!rest.empty()) {
                std::string_view w = NextWord(rest);
                auto n = ToNumber(w);
                if (!n || *n < 0 || *n > 0xFFFFFFFFLL)
                    throw ParseError(line, "random values are whole numbers 0 to 4294967295, got: " + std::string(w));
                s.values.push_back(static_cast<unsigned>(*n));
            }
        } else if (word == "window") {
            s.op = Op::Window;
            s.shownName = std::string(NextWord(rest));
            if (s.shownName.empty()) throw ParseError(line, "window needs a window name");
            s.text = test::G(s.shownName);
            noMore(rest, line);
        } else if (word == "set") {
            s = named(Op::Set, rest, line, "set");
            s.text = value(rest, line, "set " + s.shownName);
        } else if (word == "type") {
            s = named(Op::Type, rest, line, "type");
            s.text = value(rest, line, "type " + s.shownName);
            // Checks the decoded bytes, so \t passes while \n or a capital letter is refused.
            RequireKeys(s.text, line);
        } else if (word == "check") {
            s = named(Op::Check, rest, line, "check");
            s.on = OnOff(NextWord(rest), line);
            noMore(rest, line);
        } else if (word == "choose" || word == "tab") {
            // `tab` is the same step as `choose`; only the command word in error messages differs.
            s = named(Op::Choose, rest, line, word.c_str());
            choice(s, rest, line);
        } else if (word == "rows") {
            s = named(Op::Rows, rest, line, "rows");
            noMore(rest, line);
            // noMore runs first, so trailing text on the command line is reported before any rows
            // are read.
            s.rows = rowBlock();
        } else if (word == "checkrow") {
            s = named(Op::CheckRow, rest, line, "checkrow");
            auto n = ToNumber(NextWord(rest));
            if (!n) throw ParseError(line, "checkrow wants a row number");
            s.index = static_cast<int>(*n);
            s.on = OnOff(NextWord(rest), line);
            noMore(rest, line);
        } else if (word == "cell") {
            s = named(Op::Cell, rest, line, "cell");
            auto r = ToNumber(NextWord(rest));
            auto c = ToNumber(NextWord(rest));
            if (!r || !c) throw ParseError(line, "cell wants a row and a column number");
            s.index = static_cast<int>(*r);
            s.column = static_cast<int>(*c);
            s.text = value(rest, line, "cell");
        } else if (word == "click" || word == "change" || word == "focus" || word == "blur") {
            const Op op = word == "click"    ? Op::Click
                          : word == "change" ? Op::Change
                          : word == "focus"  ? Op::Focus
                                             : Op::Blur;
            s = named(op, rest, line, word.c_str());
            noMore(rest, line);
        } else if (word == "key") {
            s = named(Op::Key, rest, line, "key");
            std::string_view code = NextWord(rest);
            if (code.empty()) throw ParseError(line, "key wants a key code");
            s.index = KeyCode(code, line);
            // Modifiers take the rest of the line, as in `key box enter ctrl+shift`.
            s.modifiers = Modifiers(rest, line);
        } else if (word == "drop") {
            s = named(Op::Drop, rest, line, "drop");
            while (!rest.empty()) s.paths.emplace_back(NextWord(rest));
            if (s.paths.empty()) throw ParseError(line, "drop wants at least one file");
        } else if (word == "answer") {
            s.op = Op::Answer;
            while (!rest.empty()) s.values.push_back(AnswerId(NextWord(rest), line));
            if (s.values.empty()) throw ParseError(line, "answer wants ok, cancel, yes or no");
        } else if (word == "dialog") {
            s.op = Op::Dialog;
            // Takes the whole trimmed rest, so the path may contain blanks; the word cancel is
            // stored as an empty path.
            s.path = std::string(Trim(rest));
            if (s.path.empty()) throw ParseError(line, "dialog wants a path or cancel");
            if (s.path == "cancel") s.path.clear();
        } else if (word == "file") {
            s.op = Op::File;
            s.path = std::string(NextWord(rest));
            if (s.path.empty()) throw ParseError(line, "file wants a path");
            s.text = value(rest, line, "file " + s.path);
        } else if (word == "service") {
            s.op = Op::Service;
            while (!rest.empty()) {
                const std::string_view name = NextWord(rest);
                if (std::find(ServiceNames().begin(), ServiceNames().end(), name) == ServiceNames().end())
                    throw ParseError(line, "unknown service: " + std::string(name) +
                                               " (update, counter, mac, iplookup, rate)");
                s.paths.emplace_back(name);
            }
            if (s.paths.empty()) throw ParseError(line, "service wants a name: update, counter, mac, iplookup, rate");
        } else if (word == "web") {
            webReply(s, rest, line);
        } else if (word == "scroll") {
            s = named(Op::Scroll, rest, line, "scroll");
            auto n = WholeNumber(NextWord(rest));
            if (!n) throw ParseError(line, "scroll wants a position (a code box: its first visible line, 0 = the top)");
            s.index = *n;
            noMore(rest, line);
        } else if (word == "items") {
            s = named(Op::Items, rest, line, "items");
            s.rows = itemLines(rest, line, "items");
        } else if (word == "select") {
            s = named(Op::Select, rest, line, "select");
            byteRange(s, rest, line, "select");
        } else if (word == "close") {
            s.op = Op::Close;
            s.shownName = std::string(NextWord(rest));
            // With no name, text is left empty.
            s.text = s.shownName.empty() ? std::string() : test::G(s.shownName);
            noMore(rest, line);
        } else {
            throw ParseError(line, "unknown command: " + word);
        }
        add(std::move(s));
    }

    // `web PATH [status N] [header "Name: value"]... [silent]`, then the body
    // as `= value` or `|` lines, or none.
    void webReply(Step& s, std::string_view rest, int line) {
        s.op = Op::Web;
        s.path = std::string(NextWord(rest));
        if (s.path.empty() || (s.path != "*" && s.path.front() != '/'))
            throw ParseError(line, "web wants a path that starts with / (or * for every path without its own reply)");
        bool body = false, answers = false;
        while (!rest.empty()) {
            if (rest.front() == '=') {
                s.text = value(rest, line, "web " + s.path);
                body = true;
                break;
            }
            const std::string key(NextWord(rest));
            if (key == "status") {
                auto n = WholeNumber(NextWord(rest));
                if (!n || *n < 100 || *n > 599) throw ParseError(line, "status wants an HTTP status, 100 to 599");
                s.status = *n;
                answers = true;
            } else if (key == "header") {
                const std::string h = DecodeValue(QuotedWord(rest, line, "the header"));
                // Only the first colon splits, so the value may contain colons; a colon at
                // position 0 means an empty name. "Name:  v" gives ("Name", "v").
                const std::size_t colon = h.find(':');
                if (colon == std::string::npos || colon == 0)
                    throw ParseError(line, "a header is written \"Name: value\"");
                s.headers.emplace_back(std::string(Trim(std::string_view(h).substr(0, colon))),
                                       std::string(Trim(std::string_view(h).substr(colon + 1))));
                answers = true;
            } else if (key == "silent") {
                s.silent = true;
            } else {
                throw ParseError(line, "unknown part of a web reply: " + key + " (status, header, silent, = body)");
            }
        }
        // A block body is looked for only when no inline body was given; value itself already
        // refused both forms at once.
        if (!body && blockLineAhead(false)) {
            s.text = textBlock(line);
            body = true;
        }
        // `silent` may not be combined with status, header or body, whichever order they are
        // written in.
        if (s.silent && (body || answers))
            throw ParseError(line, "a silent reply sends nothing: no status, header or body");
    }

    // `| item |` lines below the command, or `none` on it.
    std::vector<Row> itemLines(std::string_view rest, int line, const std::string& what) {
        const std::string_view tail = NextWord(rest);
        noMore(rest, line);
        std::vector<Row> rows;
        if (tail == "none") {
            if (blockLineAhead(true)) throw ParseError(line, "none, yet rows follow");
        } else if (!tail.empty()) {
            throw ParseError(line, "unexpected text at the end: " + std::string(tail));
        } else {
            rows = rowBlock();
            if (rows.empty()) throw ParseError(line, what + " wants `|` lines below it, or none");
        }
        for (const Row& r : rows)
            if (r.cells.size() != 1 || r.checked) throw ParseError(line, "an item line holds one text: | item |");
        return rows;
    }

    // Two GBK byte offsets: start and end (`end` = to the end of the text).
    void byteRange(Step& s, std::string_view rest, int line, const char* what) {
        auto a = WholeNumber(NextWord(rest));
        const std::string_view second = NextWord(rest);
        auto b = second == "end" ? std::optional<int>(-1) : WholeNumber(second);
        if (!a || !b || *a < 0 || *b < -1)
            throw ParseError(line, std::string(what) + " wants a start and an end byte offset (or end)");
        s.index = *a;
        s.column = *b;
        noMore(rest, line);
    }

    // A quoted item text is decoded into choiceText; otherwise the word must be an index, which is
    // not range-checked here, so negatives pass.
    void choice(Step& s, std::string_view rest, int line) {
        rest = TrimLeft(rest);
        if (!rest.empty() && rest.front() == '"') {
            s.choiceText = DecodeValue(QuotedWord(rest, line, "the item"));
        } else {
            auto n = ToNumber(NextWord(rest));
            if (!n) throw ParseError(line, "wants an index (0 = first) or an item text in double quotes");
            s.index = static_cast<int>(*n);
        }
        noMore(rest, line);
    }

    // The same step shape as command, with `wait` set when the line began `wait expect`; steps are
    // added through add just the same.
    void expectation(std::string_view rest, int line, bool wait) {
        const std::string what(NextWord(rest));
        Step s;
        s.line = line;
        if (what == "script") {
            s.op = Op::ExpectScript;
            s.text = value(rest, line, "expect script");
        } else if (what == "unchanged") {
            s.op = Op::ExpectUnchanged;
            noMore(rest, line);
        } else if (what == "message") {
            s.op = Op::ExpectMessage;
            s.text = DecodeValue(QuotedWord(rest, line, "the message text"));
            while (!rest.empty()) {
                const std::string key(NextWord(rest));
                if (key == "flags") {
                    auto n = ToNumber(NextWord(rest));
                    if (!n) throw ParseError(line, "flags wants a number");
                    // Stored as the full long long; flags, title and focus may come in any order
                    // and be repeated, the last one winning.
                    s.number = *n;
                } else if (key == "title") {
                    s.title = DecodeValue(QuotedWord(rest, line, "the title"));
                } else if (key == "focus") {
                    const std::string_view f = NextWord(rest);
                    if (f.empty()) throw ParseError(line, "focus wants a control name or none");
                    // `focus none` stores an empty control name.
                    s.focus = f == "none" ? std::string() : test::G(f);
                } else {
                    throw ParseError(line, "unknown part of a message: " + key + " (flags, title, focus)");
                }
            }
        } else if (what == "no") {
            const std::string_view thing = NextWord(rest);
            // `expect no exit` becomes ExpectExit with `on` left false, whereas `expect exit N`
            // sets it true; the wait check below relies on this difference.
            if (thing == "message") s.op = Op::ExpectNoMessage;
            else if (thing == "url") s.op = Op::ExpectNoUrl;
            else if (thing == "request") s.op = Op::ExpectNoRequest;
            else if (thing == "exit") s.op = Op::ExpectExit;
            else throw ParseError(line, "expect no wants message, url, request or exit");
            noMore(rest, line);
        } else if (what == "focus") {
            s.op = Op::ExpectFocus;
            s.shownName = std::string(NextWord(rest));
            if (s.shownName.empty()) throw ParseError(line, "expect focus wants a control name or none");
            // For `none` the control stays empty while shownName keeps "none".
            if (s.shownName != "none") s.control = test::G(s.shownName);
            noMore(rest, line);
        } else if (what == "text") {
            s = named(Op::ExpectText, rest, line, "expect text");
            s.text = value(rest, line, "expect text " + s.shownName);
        } else if (const Op* op = FlagExpectation(what)) {
            s = named(*op, rest, line, ("expect " + what).c_str());
            s.on = OnOff(NextWord(rest), line);
            noMore(rest, line);
        } else if (what == "current") {
            s = named(Op::ExpectCurrent, rest, line, "expect current");
            auto n = ToNumber(NextWord(rest));
            if (!n) throw ParseError(line, "expect current wants an index (-1 = none)");
            s.index = static_cast<int>(*n);
            noMore(rest, line);
        } else if (what == "scroll") {
            s = named(Op::ExpectScroll, rest, line, "expect scroll");
            auto n = WholeNumber(NextWord(rest));
            if (!n) throw ParseError(line, "expect scroll wants a position");
            s.index = *n;
            noMore(rest, line);
        } else if (what == "selection") {
            s = named(Op::ExpectSelection, rest, line, "expect selection");
            byteRange(s, rest, line, "expect selection");
        } else if (what == "panel") {
            s = named(Op::ExpectPanel, rest, line, "expect panel");
            auto n = WholeNumber(NextWord(rest));
            if (!n || *n < 0) throw ParseError(line, "expect panel wants a panel number (0 = the first)");
            s.index = *n;
            s.text = value(rest, line, "expect panel " + s.shownName);
        } else if (what == "exit") {
            s.op = Op::ExpectExit;
            s.on = true;
            auto n = ToNumber(NextWord(rest));
            if (!n) throw ParseError(line, "expect exit wants the exit code");
            s.number = *n;
            noMore(rest, line);
        } else if (what == "request") {
            s.op = Op::ExpectRequest;
            rest = TrimLeft(rest);
            // A method word is optional: when rest starts with '=' or is empty, no method is
            // stored and value reads the body form.
            if (!rest.empty() && rest.front() != '=') s.method = std::string(NextWord(rest));
            s.text = value(rest, line, "expect request");
        } else if (what == "header") {
            s.op = Op::ExpectHeader;
            s.shownName = std::string(NextWord(rest));
            if (s.shownName.empty() || s.shownName.front() == '=')
                throw ParseError(line, "expect header wants a header name");
            // The header name is stored as written, without test::G.
            s.control = s.shownName;
            s.text = value(rest, line, "expect header " + s.shownName);
        } else if (what == "items" || what == "rows") {
            s = named(what == "items" ? Op::ExpectItems : Op::ExpectRows, rest, line, ("expect " + what).c_str());
            const std::string_view tail = NextWord(rest);
            noMore(rest, line);
            if (tail == "none") {
                if (blockLineAhead(true)) throw ParseError(line, "none, yet rows follow");
            } else if (!tail.empty()) {
                throw ParseError(line, "unexpected text at the end: " + std::string(tail));
            } else {
                s.rows = rowBlock();
                if (s.rows.empty()) throw ParseError(line, "expect " + what + " wants `|` lines below it, or none");
            }
            // Only `expect items` limits rows to one unchecked cell; `expect rows` allows
            // checkboxes and several cells.
            if (s.op == Op::ExpectItems)
                for (const Row& r : s.rows)
                    if (r.cells.size() != 1 || r.checked)
                        throw ParseError(line, "an item line holds one text: | item |");
        } else if (what == "clipboard") {
            s.op = Op::ExpectClipboard;
            s.text = value(rest, line, "expect clipboard");
        } else if (what == "url") {
            s.op = Op::ExpectUrl;
            s.text = value(rest, line, "expect url");
        } else if (what == "file") {
            s.op = Op::ExpectFile;
            s.path = std::string(NextWord(rest));
            if (s.path.empty()) throw ParseError(line, "expect file wants a path");
            s.text = value(rest, line, "expect file " + s.path);
        } else if (what == "window") {
            s.op = Op::ExpectWindow;
            s.shownName = std::string(NextWord(rest));
            if (s.shownName.empty()) throw ParseError(line, "expect window wants a window name");
            s.text = test::G(s.shownName);
            const std::string_view state = NextWord(rest);
            if (state != "open" && state != "closed") throw ParseError(line, "expect window wants open or closed");
            s.on = state == "open";
            noMore(rest, line);
        } else {
            throw ParseError(line, "unknown expectation: expect " + what);
        }
        if (wait) {
            // Waiting makes sense only for what comes true later.
            const Op never[] = {Op::ExpectUnchanged, Op::ExpectNoMessage, Op::ExpectNoUrl, Op::ExpectNoRequest};
            if (std::find(std::begin(never), std::end(never), s.op) != std::end(never) ||
                (s.op == Op::ExpectExit && !s.on))
                throw ParseError(line, "wait goes with an expectation that comes true, not with one that stays so");
            s.wait = true;
        }
        add(std::move(s));
    }

    // The result being built; moved out by run.
    CaseFile file_;
    // Views into the constructor's content, one per line with right blanks and '\r' removed.
    std::vector<std::string_view> lines_;
    // Index of the next line not yet read; command, textBlock and rowBlock all move it forward.
    std::size_t at_ = 0;
};

}  // namespace

// Plain runs go through test::G, while escaped characters are appended as raw bytes without it;
// flushing before each escape keeps the order. Example: "a\tb" gives G("a"), a tab byte, then
// G("b").
std::string DecodeValue(std::string_view written) {
    std::string bytes, plain;
    auto flush = [&] {
        bytes += test::G(plain);
        plain.clear();
    };
    for (std::size_t i = 0; i < written.size(); ++i) {
        const char c = written[i];
        if (c != '\\') {
            plain += c;
            continue;
        }
        // A backslash needs a character after it; a lone one at the end is an error rather than a
        // literal backslash.
        if (i + 1 >= written.size()) throw std::runtime_error("a lone \\ at the end: write \\\\ for a backslash");
        const char e = written[++i];
        char byte;
        switch (e) {
            case 'r': byte = '\r'; break;
            case 'n': byte = '\n'; break;
            case 't': byte = '\t'; break;
            case '\\': byte = '\\'; break;
            case '"': byte = '"'; break;
            case '|': byte = '|'; break;
            case 'x': {
                // Each digit position is checked against the length first, so "\x4" at the end
                // fails instead of reading past the text.
                const int hi = i + 1 < written.size() ? HexDigit(written[i + 1]) : -1;
                const int lo = i + 2 < written.size() ? HexDigit(written[i + 2]) : -1;
                if (hi < 0 || lo < 0) throw std::runtime_error("\\x wants two hex digits");
                byte = static_cast<char>(hi * 16 + lo);
                // Skips the two digits; the loop's own ++i then moves past the second one.
                i += 2;
                break;
            }
            default:
                throw std::runtime_error(std::string("unknown escape \\") + e +
                                         " (\\r \\n \\t \\\\ \\\" \\| \\xHH; write \\\\ for a backslash)");
        }
        flush();
        bytes += byte;
    }
    flush();
    return bytes;
}

// Runs the Parser in one expression so its line views stay valid.
CaseFile ParseCaseFile(std::string_view content, const std::string& path) { return Parser(content, path).run(); }

CaseFile LoadCaseFile(const std::string& path) {
    // Binary mode keeps CRLF line ends, which the parser trims itself.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        CaseFile file;
        file.path = path;
        file.errors.emplace_back(0, "cannot read the file");
        return file;
    }
    std::ostringstream content;
    content << in.rdbuf();
    return ParseCaseFile(content.str(), path);
}

}  // namespace trelvix::cases
