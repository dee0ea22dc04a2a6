/*
 * Tests the case runner from end to end, plus its parts one at a time. Each runner test loads a
 * fixture file through RunFixture, sometimes with a createWindows hook that adds the test or
 * service window, and checks the pass and fail totals. It also checks the wording of one case's
 * block, which FailureOf cuts from the report. The other tests call DecodeValue, ParseCaseFile,
 * DescribeDifference and ShowBytes directly. Report text is matched as substrings, so each snippet
 * must match the runner's output exactly, down to escapes, quotes and indentation.
 */
#include <gtest/gtest.h>

#include <string>

#include "CaseFile.h"
#include "Runner.h"
#include "RunnerFixtures.h"
#include "TestSupport.h"

namespace trelvix::cases {
namespace {

using test::G;

// No createWindows hook is given, so every case runs against the main window alone. Four passes
// and no failures mean each case in the file both ran and passed.
TEST(CaseRunner, PassingCasesOnTheMainWindowPass) {
    const FixtureRun r = RunFixture("passing.case-fixture");
    EXPECT_EQ(r.totals.passed, 4) << r.report;
    EXPECT_EQ(r.totals.failed, 0) << r.report;
}

// All three cases in this fixture are built to fail, each for a different kind of script
// difference.
TEST(CaseRunner, ScriptDifferencePointsAtTheFirstDifferingByte) {
    const FixtureRun r = RunFixture("script-differs.case-fixture");
    EXPECT_EQ(r.totals.passed, 0);
    EXPECT_EQ(r.totals.failed, 3);

    // Offsets count GBK bytes: the three characters of the first line are six.
    const std::string oneByte = FailureOf(r.report, "one byte differs on the second line");
    // The FAIL header ends with the file name and the case's own starting line in parentheses.
    // FailureOf's search for "FAIL name (" depends on that form.
    EXPECT_NE(oneByte.find("script-differs.case-fixture:3)"), std::string::npos) << oneByte;
    EXPECT_NE(oneByte.find("script-differs.case-fixture:7: the script box differs at byte 87 (line 2, column 52): "
                           "expected \\x32 (2), actual \\x31 (1)"),
              std::string::npos)
        << oneByte;
    // Both sides from 30 bytes before, escapes visible, the caret under the byte.
    EXPECT_NE(oneByte.find("    expected: ...ss=10.0.0.1/24 interface=ether2\\r\\n\n"
                           "    actual:   ...ss=10.0.0.1/24 interface=ether1\\r\\n\n"
                           "              " +
                           std::string(3 + 30, ' ') + "^\n"),
              std::string::npos)
        << oneByte;

    // When the actual script is shorter, the first missing byte is reported against "the end" and
    // both lengths are given. Here two expected bytes are missing, and the first of them is a CR.
    const std::string early = FailureOf(r.report, "the script ends early");
    EXPECT_NE(early.find("at byte 27 (line 1, column 28): expected \\x0D (\\r), actual the end"), std::string::npos)
        << early;
    EXPECT_NE(early.find("(expected 29 bytes, actual 27)"), std::string::npos) << early;

    // When the differing byte is the lead byte of a two-byte character, the report names that
    // character instead of printing a bare byte.
    const std::string changed = FailureOf(r.report, "the script box changed");
    EXPECT_NE(changed.find(":18: the script box changed"), std::string::npos) << changed;
    EXPECT_NE(changed.find("actual \\xD6 (the first byte of 中)"), std::string::npos) << changed;
}

// The hook adds 测试窗口 beside the main window. Of nine cases, three pass. Message boxes are compared
// by text, flags and title, and the report shows both sides on aligned lines.
TEST(CaseRunner, MessageBoxesAreCheckedInOrderWithFlagsTitleAndFocus) {
    RunOptions options;
    options.createWindows = CreateWindowsWithTestWindow;
    const FixtureRun r = RunFixture("messages.case-fixture", options);
    EXPECT_EQ(r.totals.passed, 3) << r.report;
    EXPECT_EQ(r.totals.failed, 6) << r.report;

    const std::string flags = FailureOf(r.report, "wrong flags");
    EXPECT_NE(flags.find("message box differs\n"
                         "    expected: \"请输入值！\" flags 64 title \"错误\"\n"
                         "    actual:   \"请输入值！\" flags 48 title \"错误\"\n"),
              std::string::npos)
        << flags;

    // A box that no case step expected is listed with the control that had focus when it was
    // shown. The 按钮_提示 handler gives focus to 编辑框_值 before it shows its box.
    const std::string unexpected = FailureOf(r.report, "a box nobody expected");
    EXPECT_NE(unexpected.find("message boxes shown that the case does not expect:\n"
                              "    1. \"请输入值！\" flags 48 title \"错误\" focus 编辑框_值"),
              std::string::npos)
        << unexpected;

    // An expected box that never appears and a queued answer that nothing used are separate kinds
    // of failure. Each fails its case on its own.
    EXPECT_NE(FailureOf(r.report, "a box expected, none shown").find("expected a message box, none was shown"),
              std::string::npos);
    EXPECT_NE(FailureOf(r.report, "an answer never used").find("1 queued message-box answer(s) not used"),
              std::string::npos);
    // The 按钮_坏 handler reads 编辑框_没有, which the layout does not define. The runner turns this into
    // a failure that names the window and the click's line, and the remaining cases still run.
    EXPECT_NE(FailureOf(r.report, "a handler reads a control the window lacks")
                  .find(":43: a handler named a control that window 测试窗口 lacks: 编辑框_没有"),
              std::string::npos)
        << r.report;
    // 按钮_隐藏 is laid out with "visible": false, so the step that clicks it fails at that step.
    EXPECT_NE(FailureOf(r.report, "a hidden button cannot be clicked").find(":47: 按钮_隐藏 is hidden"),
              std::string::npos)
        << r.report;
}

// A step that names a control the window lacks fails only its own case. The message gives the
// window, the control and the step's line.
TEST(CaseRunner, UnknownControlFailsItsCaseByNameAndLine) {
    const FixtureRun r = RunFixture("unknown-control.case-fixture");
    EXPECT_EQ(r.totals.passed, 1) << r.report;
    EXPECT_EQ(r.totals.failed, 1) << r.report;
    EXPECT_NE(r.report.find("unknown-control.case-fixture:3: window 主窗口 has no control 编辑框_不存在"),
              std::string::npos)
        << r.report;
}

// Faults found while reading the file are kept per case. An unknown command, an unknown escape or
// a case with no checks each fail their case, and the one sound case still passes.
TEST(CaseRunner, FaultsInTheFileFailTheirCaseAndTheRestRuns) {
    const FixtureRun r = RunFixture("parse-errors.case-fixture");
    EXPECT_EQ(r.totals.passed, 1) << r.report;
    EXPECT_EQ(r.totals.failed, 3) << r.report;
    EXPECT_NE(r.report.find("parse-errors.case-fixture:2: unknown command: press"), std::string::npos) << r.report;
    EXPECT_NE(r.report.find("parse-errors.case-fixture:6: unknown escape \\d"), std::string::npos) << r.report;
    EXPECT_NE(r.report.find("parse-errors.case-fixture:12: the case checks nothing"), std::string::npos) << r.report;
}

// The program is created after the set-up lines; before it exists nothing may reach it.
TEST(CaseRunner, SetUpLinesFirstInACaseWithNoPreamble) {
    // The cases put set-up lines before anything that needs the program, and all three must pass.
    const FixtureRun r = RunFixture("setup-first.case-fixture");
    EXPECT_EQ(r.totals.passed, 3) << r.report;
    EXPECT_EQ(r.totals.failed, 0) << r.report;
}

// The service window supplies a scroll bar with max 50, a two-byte value box and an exit button.
// Three of its cases fail at limits the runner enforces: 51 is past the bar's end, a selection
// runs past the text, and a case expects an exit that never happens.
TEST(CaseRunner, StepsForScrollBarsListsSelectionsPanelsClosingAndTheExit) {
    RunOptions options;
    options.createWindows = CreateWindowsWithServiceWindow;
    const FixtureRun r = RunFixture("window-steps.case-fixture", options);
    EXPECT_EQ(r.totals.passed, 8) << r.report;
    EXPECT_EQ(r.totals.failed, 3) << r.report;
    EXPECT_NE(FailureOf(r.report, "a scroll bar cannot pass its end")
                  .find(":79: 横向滚动条_位置 cannot go to 51: it stops at 50"),
              std::string::npos)
        << r.report;
    EXPECT_NE(FailureOf(r.report, "a selection beyond the text")
                  .find(":85: 编辑框_值 holds 2 bytes; the selection goes beyond them"),
              std::string::npos)
        << r.report;
    EXPECT_NE(FailureOf(r.report, "the program runs on").find(":89: expected the program to end with 0; it runs on"),
              std::string::npos)
        << r.report;
}

// The service window's handlers make web requests, and the fixture's fake service answers them and
// records what was asked. The failures cover a request that never came, an address that differs,
// and a service declared once the program is already running.
TEST(CaseRunner, AFakeWebServiceAnswersAndTellsWhatItWasAsked) {
    RunOptions options;
    options.createWindows = CreateWindowsWithServiceWindow;
    const FixtureRun r = RunFixture("web.case-fixture", options);
    EXPECT_EQ(r.totals.passed, 8) << r.report;
    EXPECT_EQ(r.totals.failed, 3) << r.report;
    EXPECT_NE(FailureOf(r.report, "a request that never came").find("expected a request for \"/update\"; no more came"),
              std::string::npos)
        << r.report;
    EXPECT_NE(FailureOf(r.report, "an address asked for differs").find("the address asked for differs at byte 7"),
              std::string::npos)
        << r.report;
    EXPECT_NE(FailureOf(r.report, "a service named too late").find("before the program starts"), std::string::npos)
        << r.report;
}

// The filter matches case names, so only one case in the passing fixture runs. None are counted as
// failed.
TEST(CaseRunner, FilterRunsOnlyMatchingCases) {
    RunOptions options;
    options.filter = "raw bytes";
    const FixtureRun r = RunFixture("passing.case-fixture", options);
    EXPECT_EQ(r.totals.passed, 1);
    EXPECT_EQ(r.totals.failed, 0);
}

TEST(CaseValues, EscapesGiveBytesAndTextBecomesGbk) {
    struct Row {
        const char* written;
        std::string bytes;
    };
    const Row rows[] = {
        {"a\\r\\nb", "a\r\nb"},
        {"\\t\\\\\\\"\\|", "\t\\\"|"},
        {"中\\xD6\\xd0文", G("中") + "\xD6\xD0" + G("文")},  // \xHH is a byte, not a character
        {"信息：", "\xD0\xC5\xCF\xA2\xA3\xBA"},
        {"", ""},
    };
    for (const Row& r : rows) EXPECT_EQ(DecodeValue(r.written), r.bytes) << r.written;

    // Each input must throw: "C:\data" holds the unknown escape \d, "\x4" and "\xZZ" lack two hex
    // digits, "end\" ends inside an escape, and the last input is rejected too.
    for (const char* bad : {"C:\\data", "\\x4", "\\xZZ", "end\\", "\xF0\x9F\x98\x80"})
        EXPECT_THROW(DecodeValue(bad), std::runtime_error) << bad;
}

// A window line before the first case goes into the preamble, and a CRLF line ending is accepted.
// In a "|" block, one space after the bar is dropped along with trailing blanks, and the lines are
// joined with nothing between them.
TEST(CaseFileFormat, BlocksRowsAndMessagesReadAsWritten) {
    const CaseFile f = ParseCaseFile(
        "window 测试窗口\n"
        "case blocks\r\n"
        "  set 编辑框_值\n"
        "    |  two spaces kept as one\\r\\n\n"
        "    |\n"
        "    | end \n"
        "  rows 列表\n"
        "    | a | b\\|c |  |\n"
        "    [x] | d\n"
        "  expect message \"say \\\"hi\\\"\" title \"t\" focus none flags 36\n"
        "  key 编辑框_值 a ctrl+shift\n"
        "  clock 2017-03-08 23:59:59\n",
        "mem.cases");
    ASSERT_TRUE(f.errors.empty());
    ASSERT_EQ(f.preamble.size(), 1u);
    EXPECT_EQ(f.preamble[0].text, G("测试窗口"));
    ASSERT_EQ(f.cases.size(), 1u);
    const Case& c = f.cases[0];
    ASSERT_TRUE(c.errors.empty()) << c.errors[0].what();
    // The five steps are the set block, the rows block, the expected message, the key and the
    // clock.
    ASSERT_EQ(c.steps.size(), 5u);

    // The three bar lines give " two spaces kept as one\r\n", "" and "end", which join to this
    // value. The only line break is the one written as an escape.
    EXPECT_EQ(c.steps[0].text, " two spaces kept as one\r\nend");  // trailing blanks of a line are dropped
    ASSERT_EQ(c.steps[1].rows.size(), 2u);
    // Cells are split on unescaped bars and trimmed, and "b\|c" keeps its bar. The trailing bar
    // ends the row, yet the blank cell before it is kept.
    EXPECT_EQ(c.steps[1].rows[0].cells, (std::vector<std::string>{"a", "b|c", ""}));
    EXPECT_FALSE(c.steps[1].rows[0].checked.has_value());
    EXPECT_EQ(c.steps[1].rows[1].cells, (std::vector<std::string>{"d"}));
    // A leading [x] sets checked to true. A row without a mark leaves checked empty, as row 0
    // shows.
    EXPECT_EQ(c.steps[1].rows[1].checked, true);

    const Step& m = c.steps[2];
    EXPECT_EQ(m.text, "say \"hi\"");
    EXPECT_EQ(m.number, 36);
    EXPECT_EQ(m.title, "t");
    // "focus none" is stored as an empty focus name.
    EXPECT_EQ(m.focus, "");
    // The key "a" is stored as the upper-case letter 'A' in index, with the modifiers combined as
    // bit flags.
    EXPECT_EQ(c.steps[3].index, 'A');
    EXPECT_EQ(c.steps[3].modifiers, ui::mod::Ctrl | ui::mod::Shift);
    // 42802 days after 30 December 1899, one second before midnight.
    EXPECT_DOUBLE_EQ(c.steps[4].date, 42802.0 + 86399.0 / 86400.0);
    // A step keeps the number of the file line it came from, counted from the top including the
    // preamble.
    EXPECT_EQ(c.steps[4].line, 12);
}

// Each bad line must give exactly one error on its case, with the right line number and a message
// that contains the listed words.
TEST(CaseFileFormat, MistakesAreReportedOnTheirLine) {
    struct Row {
        const char* text;
        int line;
        const char* says;
    };
    const Row rows[] = {
        {"case x\nset 编辑框_值\nexpect unchanged", 2, "expected `= value` or `|` lines below it"},
        {"case x\nset 编辑框_值 = 1\n  | 2", 2, "not both"},
        {"case x\ncheck 复选框 maybe", 2, "expected on or off"},
        {"case x\nclock 2017-02-29", 2, "clock wants a date"},
        {"case x\nexpect message 请输入", 2, "double quotes"},
        {"case x\nexpect message \"a\" color red", 2, "unknown part of a message: color"},
        {"case x\nanswer maybe", 2, "unknown answer"},
        {"case x\nchoose 组合框 first", 2, "wants an index"},
        {"case x\nkey 编辑框 a meta", 2, "unknown key modifier: meta"},
        {"case x\ntype 编辑框 = A", 2, "type presses keys"},
        {"case x\ntype 编辑框 = a:b", 2, "type presses keys"},
        {"case x\ntype 编辑框 = 中", 2, "write other text with set"},
        {"case x\ntype 编辑框", 2, "expected `= value`"},
        {"case x\nexpect script\n  | ok\\r\\n\n  | \\q", 4, "unknown escape \\q"},
        {"case x\nweb update = 1", 2, "a path that starts with /"},
        {"case x\nweb /a silent = 1", 2, "a silent reply sends nothing"},
        {"case x\nweb /a header \"no colon\"", 2, "\"Name: value\""},
        {"case x\nweb /a status 1000", 2, "100 to 599"},
        {"case x\nservice weather", 2, "unknown service: weather"},
        {"case x\nselect 编辑框 1", 2, "a start and an end byte offset"},
        {"case x\nwait expect no message", 2, "not with one that stays so"},
        {"case x\nwait click 按钮", 2, "wait expect ..."},
        {"case x\nexpect panel 状态条 first = a", 2, "a panel number"},
        {"case x\nitems 列表框\n  | a | b |", 2, "one text"},
    };
    for (const Row& r : rows) {
        const CaseFile f = ParseCaseFile(r.text, "mem.cases");
        ASSERT_EQ(f.cases.size(), 1u) << r.text;
        ASSERT_EQ(f.cases[0].errors.size(), 1u) << r.text;
        EXPECT_EQ(f.cases[0].errors[0].line, r.line) << r.text;
        EXPECT_NE(std::string(f.cases[0].errors[0].what()).find(r.says), std::string::npos)
            << r.text << " -> " << f.cases[0].errors[0].what();
    }
    // Before the first case, a fault belongs to the file.
    EXPECT_EQ(ParseCaseFile("frobnicate\ncase x\nexpect unchanged", "mem.cases").errors.size(), 1u);
}

// Equal byte strings give an empty description, so a caller can use empty to mean no difference.
TEST(CaseReport, DifferenceShowsBothSidesReadably) {
    EXPECT_EQ(DescribeDifference(G("中文\r\n"), G("中文\r\n")), "");
    // A difference inside a two-byte character shows the whole character on both sides.
    const std::string d = DescribeDifference(G("名称=中"), G("名称=乙"));
    // "名称=" takes five bytes, two two-byte characters and '=', so the differing character starts
    // at byte 5 and column 6.
    EXPECT_NE(d.find("at byte 5 (line 1, column 6)"), std::string::npos) << d;
    // The caret line is indented fourteen spaces to clear the "    actual:   " label, then five
    // more. The two wide characters plus '=' fill five columns, so the caret sits under the
    // character.
    EXPECT_NE(d.find("    expected: 名称=中\n    actual:   名称=乙\n              " + std::string(5, ' ') + "^"),
              std::string::npos)
        << d;
    // ShowBytes doubles a backslash, writes a tab as \t, and writes other non-printing bytes as
    // upper-case \xHH.
    EXPECT_EQ(ShowBytes(std::string("a\\b\t\x01\xFF", 6)), "a\\\\b\\t\\x01\\xFF");
}

}  // namespace
}  // namespace trelvix::cases
