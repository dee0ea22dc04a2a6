/*
 * Checks the layout reader against the headless window that realises it. Layouts come from JSON
 * text or the built-in main.json. They are either inspected as ControlSpec trees or realised
 * through HeadlessUi::createWindow and read back through the Window interface. The parse tests
 * require every rejected layout, including an unknown key, an unknown kind, a bad include or an
 * inconsistent tree mirror, to throw std::runtime_error with a message naming the fault. The
 * ControlState and free-function tests pin the rules both realisations share: combo start text,
 * radio-group keyboard walking, address text and tree parents.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "TestSupport.h"
#include "ui/ControlState.h"
#include "ui/Layout.h"
#include "ui/headless/HeadlessUi.h"

namespace trelvix::ui {
namespace {

using test::G;

// One section of the main window: the caption its page carries on 选择夹1 and the name of the sub-tab
// control inside that page.
struct SectionCase {
    const char* outerCaption;
    const char* tab;
};

// The sections in the order of 选择夹1 and their sub-tab controls; each
// section's case file checks its pages' captions.
const SectionCase kSections[] = {
    {"系统", "选择夹2"},         {"安装", "选择夹3"},   {"PPPOE", "选择夹4"},
    {"限速", "选择夹5"},         {"防火墙", "选择夹6"}, {"VPN", "选择夹7"},
    {"DDNS域名解析", "选择夹8"}, {"脚本", "选择夹9"},   {"常用工具", "选择夹10"},
};

TEST(MainLayout, HoldsNineSectionsEachWithItsSubTab) {
    const WindowSpec& spec = BuiltInLayout("main.json");
    HeadlessUi ui;
    Window& w = ui.createWindow(spec, nullptr, {});
    EXPECT_EQ(w.windowRect().w, 965);

    // The outer tab's items are compared as a whole vector in kSections order, so a reordered,
    // renamed or extra section fails here, not only a missing one.
    std::vector<GbkText> outer;
    for (const SectionCase& s : kSections) outer.push_back(G(s.outerCaption));
    EXPECT_EQ(w.items(G("选择夹1")), outer);

    // Each sub-tab control sits on its own section's page of the outer tabs.
    for (const SectionCase& s : kSections) {
        bool found = false;
        // ForEachControl hands each control its parent, and for a sub-tab that parent is the outer
        // tab's page, whose text is the section caption. An ASSERT inside the lambda leaves only
        // the lambda, so found is what reports a sub-tab the walk never met.
        ForEachControl(spec.controls, [&](const ControlSpec& c, const ControlSpec* parent) {
            if (c.name == G(s.tab)) {
                ASSERT_NE(parent, nullptr);
                EXPECT_EQ(parent->text, G(s.outerCaption));
                EXPECT_FALSE(c.children.empty());
                found = true;
            }
        });
        EXPECT_TRUE(found) << s.tab;
    }
}

// Page 0 of a section is its information page: one read-only text that names
// every working page of the section by its tab caption, so that a renamed
// page shows up here instead of leaving a stale description behind.
TEST(MainLayout, InformationPagesNameTheirSectionsPages) {
    // 选择夹2 and 选择夹8 are absent from this table, so their first pages are not held to the one-label
    // rule.
    const std::pair<const char*, const char*> introBoxes[] = {
        {"选择夹3", "标签_安装介绍"},      {"选择夹4", "标签_PPPOE介绍"}, {"选择夹5", "标签_限速介绍"},
        {"选择夹6", "标签_防火墙介绍"},    {"选择夹7", "标签_VPN介绍"},   {"选择夹9", "标签_脚本介绍"},
        {"选择夹10", "标签_常用工具介绍"},
    };
    const WindowSpec& spec = BuiltInLayout("main.json");
    for (const auto& [tab, box] : introBoxes) {
        SCOPED_TRACE(box);
        const ControlSpec* subTab = FindControl(spec.controls, G(tab));
        ASSERT_NE(subTab, nullptr);
        ASSERT_FALSE(subTab->children.empty());
        // The first page must hold exactly one control, the read-only label that names the
        // section's other pages.
        const ControlSpec& firstPage = subTab->children.front();
        ASSERT_EQ(firstPage.children.size(), 1u);
        const ControlSpec& intro = firstPage.children.front();
        EXPECT_EQ(intro.name, G(box));
        EXPECT_EQ(intro.kind, Kind::Label);
        // Starting at page 1 skips the information page itself; a section with no page after it
        // passes with no caption checks.
        for (std::size_t page = 1; page < subTab->children.size(); ++page) {
            const Gbk& caption = subTab->children[page].text;
            EXPECT_NE(intro.text.find(G("“") + caption + G("”")), std::string::npos) << test::Visible(caption);
        }
    }
}

// Top-level items are the sections' own pages, the rest hang under their section.
TEST(MainLayout, TreeHasItsItemsInTwoLevels) {
    HeadlessUi ui;
    Window& w = ui.createWindow(BuiltInLayout("main.json"), nullptr, {});
    auto items = w.treeItems(G("树型框1"));
    // find returns -2 for a missing item, which differs from the -1 a top-level item has as its
    // parent. Cast to size_t, -2 becomes a huge index, so at() throws and the test fails rather
    // than reading outside the vector.
    const auto find = [&items](const char* text) {
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].text == G(text)) return static_cast<int>(i);
        return -2;
    };
    EXPECT_EQ(items.at(0).text, G("系统"));
    EXPECT_EQ(items.at(0).parent, -1);
    // This item sits at level 0 although it is not the first section, so the tree is not simply
    // one top item per outer page.
    EXPECT_EQ(items.at(static_cast<std::size_t>(find("DDNS动态域名服务"))).parent, -1);
    EXPECT_EQ(items.at(static_cast<std::size_t>(find("推荐防火墙脚本"))).parent, find("防火墙(Firewall)"));
    EXPECT_EQ(items.at(static_cast<std::size_t>(find("快速标记上传下载包"))).parent, find("常用工具"));
}

TEST(MainLayout, ScriptStripAndFrameControls) {
    HeadlessUi ui;
    Window& w = ui.createWindow(BuiltInLayout("main.json"), nullptr, {});
    // Pairs of control name and the caption the layout gives it; the name is streamed on failure
    // because the captions alone would not say which control differed.
    const std::pair<const char*, const char*> captions[] = {
        {"按钮_清空内容", "清空内容"},
        {"按钮_复制内容", "复制内容"},
        {"按钮_另存为", "内容另存为"},
        {"按钮_替换", "替换"},
        {"按钮_转换为中文", "转换为中文"},
        {"按钮_转换为ROS文", "转换为ROS文"},
        {"标签_生成时间", "脚本最后生成时间"},
        {"标签_提示", "直接将脚本文件拖曳到上方↑即可显示内容"},
        {"标签_版本", "2.5"},
        {"标签_今天次数", "235"},
        {"标签_昨天次数", "500"},
        {"按钮_打开", "打开"},
    };
    for (auto [name, caption] : captions) EXPECT_EQ(w.text(G(name)), G(caption)) << name;
    EXPECT_EQ(w.text(G("按钮_语言")), G("切換繁體"));
    EXPECT_TRUE(w.readOnly(G("编辑框_行号")));
    EXPECT_FALSE(w.visible(G("按钮_登录")));
    EXPECT_TRUE(w.checked(G("菜单_关闭时隐藏")));
    EXPECT_FALSE(w.checked(G("菜单_关闭时退出")));
    // The tool combo lists seven entries but starts with none chosen, which currentItem reports as
    // -1.
    EXPECT_EQ(w.items(G("组合框_工具名")).size(), 7u);
    EXPECT_EQ(w.currentItem(G("组合框_工具名")), -1);
}

// The boxes whose typing the layouts limit; a box the program fills is never cut.
TEST(Layouts, BoxesLimitWhatAUserTypes) {
    // One edit box from a named layout file with the digitsOnly flag and maxLength the parsed spec
    // must carry.
    struct Limit {
        const char* layout;
        const char* box;
        bool digits;
        int maxLength;
    };
    const Limit limits[] = {
        {"main.json", "编辑框_81生成个数", true, 4},
        {"main.json", "编辑框_83timeout", true, 0},
        {"tools/subnet_calculator.json", "编辑框_ip1", true, 3},
        {"tools/subnet_calculator.json", "编辑框_ip5", true, 3},
        {"tools/subnet_calculator.json", "编辑框_ip6", true, 0},
    };
    for (const Limit& limit : limits) {
        const ControlSpec* found = nullptr;
        ForEachControl(BuiltInLayout(limit.layout).controls, [&](const ControlSpec& c, const ControlSpec*) {
            if (c.name == G(limit.box)) found = &c;
        });
        ASSERT_NE(found, nullptr) << limit.box;
        EXPECT_EQ(found->digitsOnly, limit.digits) << limit.box;
        EXPECT_EQ(found->maxLength, limit.maxLength) << limit.box;
    }
    // A negative maxlength is refused at parse time rather than realised.
    EXPECT_THROW(ParseLayout(R"({"name":"w","controls":[{"kind":"edit","name":"a","maxlength":-1}]})"),
                 std::runtime_error);
    // Only a code box has a Tab of its own to keep.
    EXPECT_THROW(ParseLayout(
                     R"({"name":"w","controls":[{"kind":"edit","name":"a","multiline":true,"wantstab":true}]})"),
                 std::runtime_error);

    // Typing is cut to maxlength characters, not bytes: 中文字符 keeps its first three whole
    // characters. setText is the program's own path and is never cut, so 12345 stays whole past
    // the limit of 3.
    HeadlessUi ui;
    auto& w = static_cast<HeadlessWindow&>(ui.createWindow(
        ParseLayout(R"({"name":"w","controls":[{"kind":"edit","name":"a","maxlength":3}]})"), nullptr, {}));
    w.type("a", G("中文字符"));
    EXPECT_EQ(w.text("a"), G("中文字"));
    w.setText("a", G("12345"));
    EXPECT_EQ(w.text("a"), G("12345"));
}

// Parsing is strict: an unknown key, an unknown kind, a two-element rect and truncated JSON each
// throw instead of being skipped.
TEST(Layout, RejectsUnknownKeysAndKinds) {
    EXPECT_THROW(ParseLayout(R"({"name":"w","controls":[{"kind":"edit","name":"a","colour":1}]})"), std::runtime_error);
    EXPECT_THROW(ParseLayout(R"({"name":"w","controls":[{"kind":"slider","name":"a"}]})"), std::runtime_error);
    EXPECT_THROW(ParseLayout(R"({"name":"w","controls":[{"kind":"edit","name":"a","rect":[1,2]}]})"),
                 std::runtime_error);
    EXPECT_THROW(ParseLayout("{"), std::runtime_error);
}

// Included files stand for one control each, read as strictly as the window's own.
TEST(Layout, IncludesReadTheirFileInPlace) {
    // A file set in memory stands in for the layout directory. The reader returns nullopt for a
    // name it lacks, which the parser reports as a fault naming that file.
    const std::map<std::string, std::string> files = {
        {"part.json", R"({"text": "page", "controls": [{"include": "deeper.json"}, {"kind": "edit", "name": "b"}]})"},
        {"deeper.json", R"({"kind": "check", "name": "a", "checked": true})"},
        {"loop.json", R"({"controls": [{"include": "loop.json"}]})"},
        {"unknown.json", R"({"kind": "edit", "name": "x", "colour": 1})"},
        {"broken.json", "{"},
        {"list.json", R"([{"kind": "edit", "name": "x"}])"},
    };
    const LayoutFiles reader = [&files](std::string_view name) -> std::optional<std::string> {
        const auto it = files.find(std::string(name));
        if (it == files.end()) return std::nullopt;
        return it->second;
    };
    // Every case puts the include as the second page of tab t, after a page "first", so the
    // included control is read as a page at index 1.
    const auto parse = [&reader](const std::string& include) {
        return ParseLayout(R"({"name": "w", "controls": [{"kind": "tab", "name": "t", "pages": [{"text": "first"}, )" +
                               include + "]}]}",
                           reader);
    };
    // A "comment" key may sit beside "include"; the fault table shows that "text" may not.
    const WindowSpec w = parse(R"({"include": "part.json", "comment": "the second page"})");
    const ControlSpec& page = w.controls.at(0).children.at(1);
    EXPECT_EQ(page.kind, Kind::Page);
    // The index in t#1 comes from the included page following the page "first".
    EXPECT_EQ(page.name, "t#1");  // named as if it stood there
    // deeper.json is itself included in place, so its check control comes before b, in the order
    // part.json lists them.
    ASSERT_EQ(page.children.size(), 2u);
    EXPECT_EQ(page.children[0].name, "a");
    EXPECT_TRUE(page.children[0].checked);
    EXPECT_EQ(page.children[1].name, "b");

    // Each include fault with a substring its message must hold. A fault inside an included file
    // names that file and, where known, the control.
    const std::pair<const char*, const char*> faults[] = {
        {R"({"include": "missing.json"})", "missing.json"},
        {R"({"include": "part.json", "text": "x"})", "\"text\""},
        {R"({"include": 3})", "include"},
        {R"({"include": "loop.json"})", "includes itself"},
        {R"({"include": "unknown.json"})", "unknown.json: x: unknown key \"colour\""},
        {R"({"include": "broken.json"})", "broken.json is not valid JSON"},
        {R"({"include": "list.json"})", "list.json: an included file holds one control"},
    };
    // ADD_FAILURE marks a parse that returned normally; a caught fault passes only if its message
    // holds the expected text.
    for (const auto& [include, says] : faults) {
        SCOPED_TRACE(include);
        try {
            parse(include);
            ADD_FAILURE() << "no fault";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(says), std::string::npos) << e.what();
        }
    }
}

// The tree comes before the tab it mirrors, as in the main window; an item
// takes its page's "treeitem", or the page's caption without one.
TEST(Layout, AMirroringTreeListsTheSubTabPagesOfItsTab) {
    // Builds a window whose tree "nav" comes before the tab it mirrors, with that tab nested
    // inside group g, so the mirror lookup must search the whole control tree.
    const auto window = [](const std::string& tree, const std::string& sections) {
        return R"({"name": "w", "controls": [{"kind": "tree", "name": "nav", "tree": )" + tree +
               R"(}, {"kind": "group", "name": "g", "controls": [{"kind": "tab", "name": "outer", "pages": [)" +
               sections + "]}]}]}";
    };
    // Section A gives its first page a treeitem. Section B has a label ahead of its sub-tab.
    // Section C holds a "pages" control, which also counts as a sub-tab.
    const std::string sections =
        R"({"text": "A", "controls": [{"kind": "tab", "name": "a", "pages": [{"text": "A0", "treeitem": "Alpha"}, {"text": "A1"}]}]},)"
        R"({"text": "B", "controls": [{"kind": "label", "name": "l"}, {"kind": "tab", "name": "b", "pages": [{"text": "B0"}]}]},)"
        R"({"text": "C", "controls": [{"kind": "pages", "name": "c", "pages": [{"text": "C0"}, {"text": "C1", "treeitem": "Gamma 1"}, {"text": "C2"}]}]})";
    const WindowSpec w = ParseLayout(window(R"({"tab": "outer"})", sections));
    // Each section's first page becomes a level-0 item and its later pages level 1. A0 shows as
    // Alpha because of its treeitem, and C1 shows as Gamma 1 for the same reason. B's label adds
    // nothing.
    const std::vector<std::pair<std::string, int>> expected = {{"Alpha", 0}, {"A1", 1},      {"B0", 0},
                                                               {"C0", 0},    {"Gamma 1", 1}, {"C2", 1}};
    std::vector<std::pair<std::string, int>> items;
    for (const TreeItemSpec& item : w.controls.at(0).treeItems) items.emplace_back(item.text, item.level);
    EXPECT_EQ(items, expected);
    // SubTabOf finds b in section B even though the label l precedes it.
    EXPECT_EQ(SubTabOf(FindControl(w.controls, "outer")->children.at(1)).name, "b");

    // Mirror faults: a tab name that is missing, a name that is not a tab, an extra "level" key,
    // no "tab" key, a section with no sub-tab, a sub-tab with no pages, a non-string treeitem and
    // a treeitem on something other than a page.
    const std::pair<std::string, const char*> faults[] = {
        {window(R"({"tab": "missing"})", sections), "no tab missing"},
        {window(R"({"tab": "g"})", sections), "no tab g"},
        {window(R"({"tab": "outer", "level": 1})", sections), "nothing but"},
        {window(R"({})", sections), "names the \"tab\""},
        {window(R"({"tab": "outer"})", R"({"text": "A", "controls": [{"kind": "label", "name": "l"}]})"), "no sub-tab"},
        {window(R"({"tab": "outer"})", R"({"text": "A", "controls": [{"kind": "tab", "name": "a", "pages": []}]})"),
         "a has no pages"},
        {window(R"({"tab": "outer"})", R"({"text": "A", "treeitem": 1})"), "treeitem"},
        {R"({"name": "w", "controls": [{"kind": "label", "name": "l", "treeitem": "x"}]})", "only a page"},
    };
    for (const auto& [layout, says] : faults) {
        SCOPED_TRACE(layout);
        try {
            ParseLayout(layout);
            ADD_FAILURE() << "no fault";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(says), std::string::npos) << e.what();
        }
    }
}

// children lists only direct children in layout order: inner's control "deep" is not among g's,
// and a tab's children are its pages.
TEST(HeadlessUi, ChildrenAreTheControlsAControlHoldsItself) {
    HeadlessUi ui;
    Window& w = ui.createWindow(ParseLayout(R"({"name":"w","controls":[
        {"kind":"group","name":"g","controls":[{"kind":"edit","name":"e"},
          {"kind":"group","name":"inner","controls":[{"kind":"edit","name":"deep"}]},{"kind":"check","name":"c"}]},
        {"kind":"tab","name":"t","pages":[{"name":"p0","controls":[{"kind":"edit","name":"onPage"}]}]},
        {"kind":"edit","name":"alone"}]})"),
                                nullptr, {});
    EXPECT_EQ(w.children("g"), (std::vector<std::string>{"e", "inner", "c"}));
    EXPECT_EQ(w.children("t"), (std::vector<std::string>{"p0"}));
    EXPECT_EQ(w.children("p0"), (std::vector<std::string>{"onPage"}));
    EXPECT_TRUE(w.children("alone").empty());
    EXPECT_THROW(w.children("nope"), UnknownControl);
}

// A text given as an array becomes its lines joined by CR LF, with no line end after the last.
TEST(Layout, TextAsLinesJoinsWithCrLf) {
    WindowSpec w = ParseLayout(R"({"name":"w","controls":[{"kind":"edit","name":"a","text":["一","二"]}]})");
    EXPECT_EQ(w.controls[0].text, G("一\r\n二"));
}

// UnknownControl carries the control name that was asked for, so the caller can report which
// lookup failed.
TEST(HeadlessUi, UnknownControlIsAClearError) {
    HeadlessUi ui;
    Window& w = ui.createWindow(ParseLayout(R"({"name":"w","controls":[{"kind":"edit","name":"a"}]})"), nullptr, {});
    try {
        w.text("nope");
        FAIL();
    } catch (const UnknownControl& e) {
        EXPECT_EQ(e.control, "nope");
    }
}

// Radios with no group share one group, so clicking r2 unchecks r1 while x1 in "other" stays
// checked. The drop-down combo ignores its layout text and setText, and shows its current item,
// the first here; only choose changes it.
TEST(HeadlessUi, RadioGroupsAndDropDownLists) {
    HeadlessUi ui;
    auto& w = static_cast<HeadlessWindow&>(ui.createWindow(ParseLayout(R"({"name":"w","controls":[
        {"kind":"radio","name":"r1","checked":true},{"kind":"radio","name":"r2"},
        {"kind":"radio","name":"x1","group":"other","checked":true},
        {"kind":"combo","name":"c","editable":false,"items":["full","read"],"text":"ignored"}]})"),
                                                           nullptr, {}));
    w.click("r2");
    EXPECT_FALSE(w.checked("r1"));
    EXPECT_TRUE(w.checked("r2"));
    EXPECT_TRUE(w.checked("x1"));
    EXPECT_EQ(w.text("c"), G("full"));
    w.setText("c", G("nothing like it"));
    EXPECT_EQ(w.text("c"), G("full"));
    w.choose("c", 1);
    EXPECT_EQ(w.text("c"), G("read"));
}

// Both realisations start their controls from ControlState, so a combo box
// shows the same text on the desktop as here.
TEST(ControlState, ComboBoxesStartWithTheTextTheirItemsGive) {
    // One combo start case: the spec's editable flag, text and current index, and the text and
    // current index ControlState must end with.
    struct Row {
        const char* what;
        bool editable;
        const char* text;
        int current;
        const char* shows;
        int currentAfter;
    };
    // An editable combo with empty text and current 0 shows item 0. A current of 7, past both
    // items, leaves the text empty yet keeps 7. A drop-down list with -1 moves to item 0.
    const Row rows[] = {
        {"editable, no text, item chosen", true, "", 0, "qq.com", 0},
        {"editable, a text of its own", true, "own", 1, "own", 1},
        {"editable, nothing chosen", true, "", -1, "", -1},
        {"editable, a choice past its items", true, "", 7, "", 7},
        {"drop-down list, nothing chosen", false, "ignored", -1, "qq.com", 0},
        {"drop-down list, second chosen", false, "ignored", 1, "163.com", 1},
    };
    for (const Row& r : rows) {
        ControlSpec spec;
        spec.kind = Kind::Combo;
        spec.editable = r.editable;
        spec.text = r.text;
        spec.items = {"qq.com", "163.com"};
        spec.current = r.current;
        ControlState c;
        c.start(spec, "");
        EXPECT_EQ(c.text, r.shows) << r.what;
        EXPECT_EQ(c.current, r.currentAfter) << r.what;
    }
}

// Both realisations walk a radio group by this rule: the arrows pass over
// radios the keyboard cannot reach and wrap at the ends; Tab stops at the
// checked radio, or at the first reachable one when none is checked.
TEST(ControlState, TheKeyboardWalksARadioGroupOverTheRadiosItReaches) {
    constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kTab = 9;
    // In these rows the second field marks the checked radio and the third a radio the keyboard
    // can reach: b is checked, and a and c cannot be reached.
    const std::vector<RadioSeat> group = {
        {"a", false, false}, {"b", true, true}, {"c", false, false}, {"d", false, true}, {"e", false, true}};
    struct Row {
        const char* from;
        int key, modifiers;
        const char* to;
    };
    // From b, Down skips unreachable c to land on d. From e, Down wraps past unreachable a to b,
    // and from b, Up wraps back to e. Starting on unreachable a still moves. Tab, a Shift or Ctrl
    // modifier, and an unknown radio all give no target.
    const Row rows[] = {
        {"b", kDown, 0, "d"},         {"b", kRight, 0, "d"},        {"d", kUp, 0, "b"},   {"d", kLeft, 0, "b"},
        {"e", kDown, 0, "b"},         {"b", kUp, 0, "e"},           {"a", kDown, 0, "b"}, {"b", kTab, 0, ""},
        {"b", kDown, mod::Shift, ""}, {"b", kRight, mod::Ctrl, ""}, {"x", kDown, 0, ""},
    };
    for (const Row& r : rows)
        EXPECT_EQ(RadioArrowTarget(group, r.from, r.key, r.modifiers), r.to) << r.from << " key " << r.key;
    // With b the only reachable radio, an arrow has nowhere to go but b itself and gives no
    // target.
    EXPECT_EQ(RadioArrowTarget({{"b", true, true}, {"c", false, false}}, "b", kDown, 0), "");

    // Tab stops at checked b. With none checked it stops at the first reachable radio, b. A
    // checked radio the keyboard cannot reach is passed over, and if nothing is reachable there is
    // no stop.
    EXPECT_EQ(RadioTabStop(group), "b");
    EXPECT_EQ(RadioTabStop({{"a", false, false}, {"b", false, true}, {"c", false, true}}), "b");
    EXPECT_EQ(RadioTabStop({{"a", true, false}, {"b", false, true}}), "b");
    EXPECT_EQ(RadioTabStop({{"a", true, false}}), "");
}

// The desktop's address box hands over its four fields, a missing one as
// empty; the headless one splits its text. Both read the same address.
TEST(ControlState, AnAddressReadsEachFieldAsANumberUpTo255) {
    struct Row {
        std::vector<Gbk> fields;
        const char* reads;
    };
    // A field past 255 reads 255, a negative or non-numeric field reads 0, and a missing field
    // reads 0. 010 reads 10, an overlong digit run reads 255, and a fifth field is dropped.
    const Row rows[] = {
        {{}, "0.0.0.0"},
        {{"192", "168", "", ""}, "192.168.0.0"},
        {{"300", "-5", "1"}, "255.0.1.0"},
        {{"010", "99999999999999999999", "x", "7", "8"}, "10.255.0.7"},
    };
    for (const Row& r : rows) EXPECT_EQ(AddressText(r.fields), r.reads) << r.reads;
}

}  // namespace
}  // namespace trelvix::ui

namespace trelvix::ui {
namespace {

// Setting 192.168..300 gives an empty third field, read as 0, and a fourth of 300, read as 255.
// The scroll bar starts at its min of 1. Removing report row 0 shifts current row 2 to 1, and
// removing the current row leaves -1. Renaming page p1 renames its tab item.
TEST(HeadlessUi, ReadsControlsAsTheDesktopDoes) {
    HeadlessUi ui;
    auto& w = static_cast<HeadlessWindow&>(ui.createWindow(ParseLayout(R"({"name":"w","controls":[
        {"kind":"ip","name":"ip"},{"kind":"hscroll","name":"s","min":1,"max":32},
        {"kind":"combo","name":"c","items":["a","b"],"current":1},
        {"kind":"report","name":"r","columns":["x"]},
        {"kind":"tab","name":"t","pages":[{"name":"p0","text":"one"},{"name":"p1","text":"two"}]}]})"),
                                                           nullptr, {}));
    EXPECT_EQ(w.text("ip"), G("0.0.0.0"));
    w.setText("ip", G("192.168..300"));
    EXPECT_EQ(w.text("ip"), G("192.168.0.255"));
    EXPECT_EQ(w.currentItem("s"), 1);
    EXPECT_EQ(w.text("c"), G("b"));
    for (const char* cell : {"0", "1", "2"}) w.addRow("r", {G(cell)});
    w.setCurrentItem("r", 2);
    w.removeRow("r", 0);
    EXPECT_EQ(w.currentItem("r"), 1);
    w.removeRow("r", 1);
    EXPECT_EQ(w.currentItem("r"), -1);
    w.setText("p1", G("deux"));
    EXPECT_EQ(w.items("t"), (std::vector<GbkText>{G("one"), G("deux")}));
}

}  // namespace
}  // namespace trelvix::ui

namespace trelvix::ui {
namespace {

// f at level 2 follows e at level 0, and the nearest earlier item with a lower level is e at index
// 4. f hangs there even though level 1 is skipped.
TEST(TreeItemsOf, EachItemHangsUnderTheNearestHigherItemBeforeIt) {
    const std::vector<TreeItemSpec> spec = {{"a", 0}, {"b", 1}, {"c", 2}, {"d", 1}, {"e", 0}, {"f", 2}};
    std::vector<int> parents;
    for (const TreeItem& t : TreeItemsOf(spec)) parents.push_back(t.parent);
    EXPECT_EQ(parents, (std::vector<int>{-1, 0, 1, 0, -1, 4}));
}

}  // namespace
}  // namespace trelvix::ui
