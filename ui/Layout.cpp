/*
 * Turns a window's JSON layout into a WindowSpec tree of ControlSpecs, converting every text to
 * GBK. Unknown keys, unknown kinds and text GBK cannot hold are refused with a runtime_error that
 * names the control. ParseLayout reads the window, and ParseControl recurses through each
 * "controls" or "pages" list. An "include" is followed through the LayoutFiles source, while the
 * Reading stack refuses a file that includes itself. Trees that mirror a tab are only named during
 * that pass and are filled afterwards by FillMirroredTrees. BuiltInLayout parses each embedded
 * layout once and keeps it in a process-wide cache guarded by a mutex.
 */
#include "ui/Layout.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/EmbeddedData.h"
#include "common/text/CodePage.h"

namespace trelvix::ui {
namespace {

using Json = nlohmann::json;

struct KindEntry {
    Kind kind;
    std::string_view name;
};

// One table serves both directions: KindFromName maps layout names to kinds and KindName maps
// kinds back; a kind missing from it prints as "?".
constexpr KindEntry kKinds[] = {
    {Kind::Window, "window"},    {Kind::Edit, "edit"},       {Kind::CodeBox, "code"},
    {Kind::Label, "label"},      {Kind::Button, "button"},   {Kind::CheckBox, "check"},
    {Kind::Radio, "radio"},      {Kind::Combo, "combo"},     {Kind::ListBox, "list"},
    {Kind::GroupBox, "group"},   {Kind::Tab, "tab"},         {Kind::PageControl, "pages"},
    {Kind::Page, "page"},        {Kind::Tree, "tree"},       {Kind::ReportList, "report"},
    {Kind::StatusBar, "status"}, {Kind::HScroll, "hscroll"}, {Kind::IpAddress, "ip"},
    {Kind::Grid, "grid"},        {Kind::Picture, "picture"}, {Kind::Shape, "shape"},
    {Kind::Hyperlink, "link"},   {Kind::TrayIcon, "tray"},   {Kind::BalloonTip, "tips"},
    {Kind::Menu, "menu"},        {Kind::MenuItem, "item"},   {Kind::FileDialog, "filedialog"},
};

// Linear search over the table; the control's name is used only in the error message.
Kind KindFromName(const std::string& name, const std::string& control) {
    for (const KindEntry& e : kKinds)
        if (e.name == name) return e.kind;
    throw std::runtime_error("control " + control + ": unknown kind \"" + name + "\"");
}

// Layout files are UTF-8; the program's text is GBK. A text GBK cannot hold
// is a fault in the layout, so it is refused rather than turned into "?".
Gbk ToGbk(const std::string& utf8, const std::string& where) {
    Gbk g = Utf8ToGbk(utf8);
    // A lossy conversion shows up as a difference once the text is converted back to UTF-8.
    if (GbkToUtf8(g) != utf8) throw std::runtime_error(where + ": text not representable in GBK: " + utf8);
    return g;
}

// A text may be written as one string or as an array of lines (joined by CR LF).
Gbk TextValue(const Json& v, const std::string& where) {
    if (v.is_string()) return ToGbk(v.get<std::string>(), where);
    if (v.is_array()) {
        std::string joined;
        for (std::size_t i = 0; i < v.size(); ++i) {
            // Example: ["a", "b", "c"] becomes "a\r\nb\r\nc", three lines by EditorLineCount's
            // count. An empty array gives empty text.
            if (i) joined += "\r\n";
            joined += v[i].get<std::string>();
        }
        return ToGbk(joined, where);
    }
    throw std::runtime_error(where + ": text must be a string or a list of lines");
}

std::vector<Gbk> TextList(const Json& v, const std::string& where) {
    std::vector<Gbk> out;
    // Every element must be a string, and all of them are reported under the same where.
    for (const Json& item : v) out.push_back(ToGbk(item.get<std::string>(), where));
    return out;
}

Rect RectValue(const Json& v, const std::string& where) {
    // Exactly four numbers, in the order x, y, width, height.
    if (!v.is_array() || v.size() != 4) throw std::runtime_error(where + ": rect must be [x, y, w, h]");
    return Rect{v[0].get<int>(), v[1].get<int>(), v[2].get<int>(), v[3].get<int>()};
}

// Every key a control object may carry. ParseControl refuses any other, so a misspelt key stops
// the layout instead of being ignored.
const std::set<std::string> kControlKeys = {"kind",     "name",      "rect",      "text",     "visible",   "enabled",
                                            "readonly", "multiline", "password",  "digits",   "maxlength", "checked",
                                            "editable", "rowchecks", "separator", "group",    "items",     "current",
                                            "min",      "max",       "columns",   "widths",   "rows",      "tree",
                                            "treeitem", "url",       "filter",    "controls", "pages",     "comment",
                                            "wantstab"};

// The files being read, outermost first, and where included files come from.
struct Reading {
    // Held by reference; the Reading is a local of the ParseLayout call that owns this function.
    const LayoutFiles& files;
    // Include files now being parsed, innermost last; a name already here means a cycle.
    std::vector<std::string> open;
};

// Declared ahead because ParseInclude and ParseControl call each other.
ControlSpec ParseControl(const Json& j, const std::string& parentName, int index, Reading& reading);

// "tree": {"tab": "选择夹1"}
std::string MirroredTabName(const Json& tree, const std::string& where) {
    // Any key other than "tab" is refused before the tab itself is checked.
    for (auto it = tree.begin(); it != tree.end(); ++it)
        if (it.key() != "tab") throw std::runtime_error(where + ": a mirroring tree names nothing but its \"tab\"");
    if (!tree.contains("tab") || !tree["tab"].is_string())
        throw std::runtime_error(where + ": a mirroring tree names the \"tab\" it mirrors");
    return ToGbk(tree["tab"].get<std::string>(), where);
}

std::vector<TreeItemSpec> MirroredItems(const ControlSpec& tree, const std::vector<ControlSpec>& window) {
    const std::string where = GbkToUtf8(tree.name);
    // The tab is looked up depth first in the whole window by its GBK name, so it may sit in any
    // group or page.
    const ControlSpec* tab = FindControl(window, tree.treeTab);
    if (!tab || (tab->kind != Kind::Tab && tab->kind != Kind::PageControl))
        throw std::runtime_error(where + ": no tab " + GbkToUtf8(tree.treeTab) + " to mirror");
    std::vector<TreeItemSpec> items;
    for (const ControlSpec& section : tab->children) {
        const ControlSpec& subTab = SubTabOf(section);
        // A section without pages would have no item to reach it by.
        if (subTab.children.empty()) throw std::runtime_error(where + ": " + GbkToUtf8(subTab.name) + " has no pages");
        // Each section is one page of the mirrored tab. Its sub-tab's first page becomes a level-0
        // item and the other pages level-1 items under it. Example: sections A (pages a0, a1) and
        // B (page b0) give a0 at 0, a1 at 1, b0 at 0.
        for (std::size_t i = 0; i < subTab.children.size(); ++i)
            items.push_back({subTab.children[i].treeItem, i == 0 ? 0 : 1});
    }
    return items;
}

// The tab a tree mirrors may come after the tree, so trees are filled once
// the whole window is read.
void FillMirroredTrees(std::vector<ControlSpec>& controls, const std::vector<ControlSpec>& window) {
    // Recurses through all children, so a mirroring tree nested in a group or page is filled too.
    // window stays the top-level list, so every lookup sees the whole window.
    for (ControlSpec& c : controls) {
        if (!c.treeTab.empty()) c.treeItems = MirroredItems(c, window);
        FillMirroredTrees(c.children, window);
    }
}

Json ParseJson(std::string_view text, const std::string& file) {
    try {
        // A parse error comes back as a runtime_error naming the file, like every other layout
        // fault.
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        throw std::runtime_error(file + " is not valid JSON: " + e.what());
    }
}

// {"include": "main/system.json"} stands for the one control that file holds,
// read with the same rules as the controls around it.
ControlSpec ParseInclude(const Json& j, const std::string& parentName, int index, Reading& reading) {
    const std::string where = parentName + "#" + std::to_string(index);
    // "comment" is allowed next to "include" so a layout can annotate it; any other key is an
    // error.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "include" && it.key() != "comment")
            throw std::runtime_error(where + ": an include holds nothing but \"include\", not \"" + it.key() + "\"");
    if (!j["include"].is_string()) throw std::runtime_error(where + ": \"include\" names a layout file");
    const std::string file = j["include"].get<std::string>();
    // Only files on the current include chain count. The same file included twice side by side is
    // allowed, but A including B including A is not.
    if (std::find(reading.open.begin(), reading.open.end(), file) != reading.open.end())
        throw std::runtime_error(where + ": " + file + " includes itself");
    // An empty LayoutFiles function is treated as having no file at all.
    const std::optional<std::string> text = reading.files ? reading.files(file) : std::nullopt;
    if (!text) throw std::runtime_error(where + ": no layout file " + file);
    const Json included = ParseJson(*text, file);
    if (!included.is_object()) throw std::runtime_error(file + ": an included file holds one control");
    // Pushed only after the file has parsed as an object, and popped on success. The included
    // control gets the includer's parent name and index, so an unnamed control inside it gets the
    // same fallback name it would get if written inline.
    reading.open.push_back(file);
    try {
        ControlSpec c = ParseControl(included, parentName, index, reading);
        reading.open.pop_back();
        return c;
    } catch (const std::runtime_error& e) {
        // Each enclosing include adds its own file in front as the error passes through, so the
        // message reads outermost file first.
        throw std::runtime_error(file + ": " + e.what());
    }
}

ControlSpec ParseControl(const Json& j, const std::string& parentName, int index, Reading& reading) {
    // An object with "include" is treated as an include whatever else it holds; ParseInclude then
    // refuses any extra keys.
    if (j.is_object() && j.contains("include")) return ParseInclude(j, parentName, index, reading);
    ControlSpec c;
    // An unnamed control is known by its parent's name, '#', and its index, such as "main#2". The
    // same name is used in its error messages.
    const std::string fallback = parentName + "#" + std::to_string(index);
    c.name = j.contains("name") ? ToGbk(j["name"].get<std::string>(), fallback) : Gbk();
    // Messages use the name as written in UTF-8, not its GBK form.
    const std::string where = c.name.empty() ? fallback : j["name"].get<std::string>();
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!kControlKeys.count(it.key())) throw std::runtime_error(where + ": unknown key \"" + it.key() + "\"");
    // A control without "kind" is a page, which suits the entries of a "pages" list.
    c.kind = KindFromName(j.value("kind", std::string("page")), where);
    if (c.name.empty()) c.name = ToGbk(fallback, where);  // unnamed pages, separators
    if (j.contains("rect")) c.rect = RectValue(j["rect"], where);
    if (j.contains("text")) c.text = TextValue(j["text"], where);
    c.visible = j.value("visible", true);
    c.enabled = j.value("enabled", true);
    c.readOnly = j.value("readonly", false);
    // A code box defaults to multi-line; every other kind defaults to single-line.
    c.multiline = j.value("multiline", c.kind == Kind::CodeBox);
    c.wantsTab = j.value("wantstab", false);
    if (c.wantsTab && c.kind != Kind::CodeBox)
        throw std::runtime_error(where + ": only a code box keeps the Tab key (\"wantstab\")");
    c.password = j.value("password", false);
    c.digitsOnly = j.value("digits", false);
    c.maxLength = j.value("maxlength", 0);
    // A negative value is refused. 0 means no limit, and the edit boxes read it as unlimited.
    if (c.maxLength < 0) throw std::runtime_error(where + ": maxlength counts characters, 0 for none");
    c.checked = j.value("checked", false);
    c.editable = j.value("editable", true);
    c.rowChecks = j.value("rowchecks", false);
    c.separator = j.value("separator", false);
    if (j.contains("group")) c.group = ToGbk(j["group"].get<std::string>(), where);
    if (j.contains("items")) c.items = TextList(j["items"], where);
    // -1 means nothing is chosen.
    c.current = j.value("current", -1);
    c.minimum = j.value("min", 0);
    c.maximum = j.value("max", 100);
    if (j.contains("columns")) c.columns = TextList(j["columns"], where);
    if (j.contains("widths")) c.columnWidths = j["widths"].get<std::vector<int>>();
    c.gridRows = j.value("rows", 0);
    if (j.contains("tree")) {
        // An object names a tab to mirror. Otherwise the value is a list of [text, level] pairs,
        // with level 0 at the top.
        if (j["tree"].is_object()) c.treeTab = MirroredTabName(j["tree"], where);
        else
            for (const Json& item : j["tree"])
                c.treeItems.push_back({ToGbk(item.at(0).get<std::string>(), where), item.at(1).get<int>()});
    }
    if (c.kind == Kind::Page) {
        // A page without "treeitem" shows its caption in a mirroring tree. The caption is read
        // above, which is why "text" has to be parsed before this step.
        if (!j.contains("treeitem")) c.treeItem = c.text;
        else if (j["treeitem"].is_string()) c.treeItem = ToGbk(j["treeitem"].get<std::string>(), where);
        else throw std::runtime_error(where + ": \"treeitem\" is the page's text in a tree");
    } else if (j.contains("treeitem")) {
        throw std::runtime_error(where + ": only a page has a \"treeitem\"");
    }
    if (j.contains("url")) c.url = ToGbk(j["url"].get<std::string>(), where);
    if (j.contains("filter")) c.filter = ToGbk(j["filter"].get<std::string>(), where);
    // A control holds either pages or controls; when both keys are present, only "pages" is read.
    const char* childKey = j.contains("pages") ? "pages" : "controls";
    if (j.contains(childKey)) {
        int i = 0;
        for (const Json& child : j[childKey]) {
            // This control's where becomes the prefix of each child's fallback name and error
            // messages.
            ControlSpec cs = ParseControl(child, where, i++, reading);
            // Entries of a "pages" list become Page whatever kind they name, once that kind has
            // passed the name check.
            if (std::string_view(childKey) == "pages") cs.kind = Kind::Page;
            c.children.push_back(std::move(cs));
        }
    }
    return c;
}

}  // namespace

std::string_view KindName(Kind kind) {
    for (const KindEntry& e : kKinds)
        if (e.kind == kind) return e.name;
    return "?";
}

std::optional<std::string> BuiltInLayoutFile(std::string_view fileName) {
    // Looks in the embedded ui/layouts/ folder. A missing file gives nothing rather than an error,
    // so ParseInclude can report it with the place of the including control.
    const auto bytes = EmbeddedFile("ui/layouts/" + std::string(fileName));
    if (!bytes) return std::nullopt;
    return std::string(*bytes);
}

WindowSpec ParseLayout(std::string_view text, const LayoutFiles& files) {
    // Faults in the top-level text are reported as "layout", because the window's file name is not
    // known here.
    const Json j = ParseJson(text, "layout");
    Reading reading{files, {}};
    WindowSpec w;
    // The window must have a name; the name also serves as the place in its error messages.
    const std::string name = j.at("name").get<std::string>();
    w.name = ToGbk(name, name);
    w.title = j.contains("title") ? TextValue(j["title"], name) : Gbk();
    // Only the size comes from the layout, 400 by 300 by default; the window always starts at 0,0.
    w.rect = Rect{0, 0, j.value("w", 400), j.value("h", 300)};
    w.resizable = j.value("resizable", false);
    int i = 0;
    for (const Json& c : j.value("controls", Json::array())) w.controls.push_back(ParseControl(c, name, i++, reading));
    // Runs after every control has been read, so a tree may mirror a tab declared after it.
    FillMirroredTrees(w.controls, w.controls);
    return w;
}

// Searches depth first with each parent before its children, so when two controls share a name,
// the one earlier in that order wins.
const ControlSpec* FindControl(const std::vector<ControlSpec>& controls, std::string_view name) {
    for (const ControlSpec& c : controls) {
        if (c.name == name) return &c;
        if (const ControlSpec* inside = FindControl(c.children, name)) return inside;
    }
    return nullptr;
}

const ControlSpec& SubTabOf(const ControlSpec& page) {
    // Only direct children are searched, and the first tab or page control wins.
    for (const ControlSpec& c : page.children)
        if (c.kind == Kind::Tab || c.kind == Kind::PageControl) return c;
    throw std::runtime_error(GbkToUtf8(page.name) + ": the page holds no sub-tab");
}

const WindowSpec& BuiltInLayout(std::string_view fileName) {
    static std::mutex mutex;
    // Function statics are initialised once. std::less<> lets find take the string_view without
    // building a string.
    static std::map<std::string, WindowSpec, std::less<>> cache;
    // The lock covers both lookup and parse, so two threads asking for the same file parse it only
    // once.
    std::lock_guard lock(mutex);
    auto it = cache.find(fileName);
    // A std::map never moves its nodes, so returned references stay valid as later layouts are
    // added.
    if (it != cache.end()) return it->second;
    const std::optional<std::string> text = BuiltInLayoutFile(fileName);
    if (!text) throw std::runtime_error("no built-in layout ui/layouts/" + std::string(fileName));
    // ParseLayout runs before emplace, so a failing layout throws before anything is cached and
    // the next call tries again.
    return cache.emplace(std::string(fileName), ParseLayout(*text)).first->second;
}

}  // namespace trelvix::ui
