/*
 * Builds each control's starting state from its layout entry and keeps the rules that later
 * changes to that state must follow. Items, current index, tree, rows and selection live together
 * in one ControlState, so `start` must run first: `takeItems` and `addRow` read the `spec` it
 * copies. Free functions cover what both realisations must do alike: which radio the arrow keys
 * and Tab land on, how an indented tree gets its parents, and which control kinds may take a
 * property. They also snap a selection onto character boundaries, clamp a scroll bar's key moves
 * and build an address box's text.
 */
#include "ui/ControlState.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <stdexcept>

namespace trelvix::ui {

namespace {

// The rule both realisations build a combo box by: a drop-down list always
// shows one of its items, never a layout text; an editable box without a text
// of its own shows its chosen item's.
void StartCombo(ControlState& c, bool editable) {
    // A drop-down list with items but no current one takes the first: items {"a","b"} with current
    // -1 become current 0 and text "a". An editable box whose layout text is "x" keeps "x" even
    // when an item is chosen.
    if (!editable && c.current < 0 && !c.items.empty()) c.current = 0;
    const bool chosen = c.current >= 0 && c.current < static_cast<int>(c.items.size());
    if (!editable) c.text = chosen ? c.items[c.current] : Gbk();
    else if (c.text.empty() && chosen) c.text = c.items[c.current];
}

}  // namespace

void ControlState::start(const ControlSpec& layout, const std::string& parentName) {
    spec = layout;
    // The children are dropped from this copy; each child gets its own ControlState.
    spec.children.clear();
    parent = parentName;
    text = layout.text;
    visible = layout.visible;
    enabled = layout.enabled;
    readOnly = layout.readOnly;
    // Same single-line rule as `takeMasked`: a multi-line password box never shows dots.
    masked = layout.password && !layout.multiline;
    checked = layout.checked;
    items = layout.items;
    current = layout.current;
    rect = layout.rect;
    tree = TreeItemsOf(layout.treeItems);
    if (layout.kind == Kind::Combo) StartCombo(*this, layout.editable);
    if (layout.kind == Kind::Tab || layout.kind == Kind::PageControl) {
        // Each page's text is added as an item after any layout items, and the first page becomes
        // current when none was set.
        for (const ControlSpec& page : layout.children) items.push_back(page.text);
        if (current < 0 && !layout.children.empty()) current = 0;
    }
    // The position is only raised: minimum 5 with current -1 starts at 5.
    if (layout.kind == Kind::HScroll && current < layout.minimum) current = layout.minimum;
}

bool ControlState::takeText(const Gbk& value) {
    const bool changed = text != value;
    text = value;
    // The selection is collapsed even when the text is unchanged.
    selStart = selEnd = 0;
    return changed;
}

int ControlState::itemIndex(const Gbk& value) const {
    auto it = std::find(items.begin(), items.end(), value);
    // With duplicate items, the first one's index is returned.
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

bool ControlState::chooseItemText(const Gbk& value) {
    const int index = itemIndex(value);
    if (index < 0) return false;
    current = index;
    text = value;
    return true;
}

void ControlState::takeItems(const std::vector<GbkText>& list) {
    items = AsBytes(list);
    // A drop-down list always jumps to its first item, whatever was current before. Other kinds
    // keep their index when it still fits: current 3 with a new list of 2 becomes -1, and -1 stays
    // -1.
    if (spec.kind == Kind::Combo && !spec.editable) {
        current = list.empty() ? -1 : 0;
        text = list.empty() ? Gbk() : list[0].bytes();
    } else if (current >= static_cast<int>(list.size())) {
        current = -1;
    }
}

bool ControlState::takeMasked(bool on) {
    on = on && !spec.multiline;
    if (masked == on) return false;
    masked = on;
    return true;
}

int ControlState::addRow(const std::vector<GbkText>& cells) {
    std::vector<Gbk> row = AsBytes(cells);
    // The row is padded but never cut: with 3 columns, 2 cells become 3 and 5 cells stay 5.
    row.resize(std::max<std::size_t>(spec.columns.size(), cells.size()));
    rows.push_back(std::move(row));
    return static_cast<int>(rows.size()) - 1;
}

const std::vector<Gbk>& ControlState::rowAt(int row) const {
    if (row < 0 || row >= static_cast<int>(rows.size())) throw std::out_of_range("row out of range in " + spec.name);
    return rows[row];
}

void ControlState::setCell(int row, int column, const Gbk& value) {
    if (row < 0 || row >= static_cast<int>(rows.size()) || column < 0)
        throw std::out_of_range("cell out of range in " + spec.name);
    // A column past the row's end widens just that row, with empty cells before it.
    if (column >= static_cast<int>(rows[row].size())) rows[row].resize(column + 1);
    rows[row][column] = value;
}

bool ControlState::removeRow(int row) {
    if (row < 0 || row >= static_cast<int>(rows.size())) return false;
    // Every later row's index drops by one.
    rows.erase(rows.begin() + row);
    return true;
}

int ControlState::addTreeItem(const Gbk& itemText, int parentItem) {
    // The new item is neither bold nor expanded, and `parentItem` is stored without a check.
    tree.push_back(TreeItem{itemText, parentItem, false, false});
    return static_cast<int>(tree.size()) - 1;
}

void ControlState::clearTree() {
    tree.clear();
    // The current index is reset because it would point into the old items.
    current = -1;
}

Gbk ControlState::tipFor(const std::string& target) const {
    auto it = tips.find(target);
    return it == tips.end() ? Gbk() : it->second;
}

bool SameRadioGroup(const ControlState& a, const ControlState& b) {
    // Both controls must be radios and share a parent name and a group.
    return a.spec.kind == Kind::Radio && b.spec.kind == Kind::Radio && a.parent == b.parent &&
           a.spec.group == b.spec.group;
}

namespace {

// Windows virtual-key codes of the keys radios and scroll bars take.
constexpr int kPageUp = 33, kPageDown = 34, kEnd = 35, kHome = 36, kLeft = 37, kUp = 38, kRight = 39, kDown = 40;

}  // namespace

std::string RadioArrowTarget(const std::vector<RadioSeat>& group, const std::string& from, int key, int modifiers) {
    // Only the four arrow codes (37 to 40) walk the group, and only with no modifier held.
    if (modifiers != 0 || key < kLeft || key > kDown) return "";
    const bool forward = key == kRight || key == kDown;
    const auto here = std::find_if(group.begin(), group.end(), [&](const RadioSeat& r) { return r.name == from; });
    if (here == group.end()) return "";
    const std::size_t count = group.size(), start = static_cast<std::size_t>(here - group.begin());
    for (std::size_t step = 1; step < count; ++step) {
        // Steps wrap around the group. With 4 radios and `from` at index 3, forward tries 0, 1, 2;
        // backward from 0 tries 3, 2, 1. `from` itself is never tried, so a group with no other
        // reachable radio gives "".
        const RadioSeat& r = group[forward ? (start + step) % count : (start + count - step) % count];
        if (r.reachable) return r.name;
    }
    return "";
}

std::string RadioTabStop(const std::vector<RadioSeat>& group) {
    const RadioSeat* first = nullptr;
    // A reachable checked radio wins even when an unchecked reachable one comes before it. A
    // checked radio the keyboard cannot reach is passed over.
    for (const RadioSeat& r : group) {
        if (!r.reachable) continue;
        if (r.checked) return r.name;
        if (!first) first = &r;
    }
    return first ? first->name : "";
}

std::vector<TreeItem> TreeItemsOf(const std::vector<TreeItemSpec>& items) {
    std::vector<TreeItem> out;
    out.reserve(items.size());
    // An entry is -1 for a level that was skipped. The vector is cut back after each item, so
    // deeper levels are forgotten once a shallower item appears.
    std::vector<int> lastAtLevel;  // the latest item seen on each level
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int level = std::max(0, items[i].level);
        TreeItem item{items[i].text, -1, false, false};
        // The search looks at shallower levels only, nearest first, skipping -1 gaps. Levels
        // 0,1,1,2,0 give parents -1,0,0,2,-1. Levels 0,2 give the second item parent 0, because
        // level 1 is a gap.
        for (int l = std::min(level, static_cast<int>(lastAtLevel.size())) - 1; l >= 0; --l) {
            if (lastAtLevel[l] >= 0) {
                item.parent = lastAtLevel[l];
                break;
            }
        }
        if (static_cast<int>(lastAtLevel.size()) <= level) lastAtLevel.resize(level + 1, -1);
        lastAtLevel[level] = static_cast<int>(i);
        // After level 0 the vector has size 1, so a following level-1 item finds this item, not an
        // older deeper one.
        lastAtLevel.resize(level + 1);
        out.push_back(std::move(item));
    }
    return out;
}

namespace {

constexpr std::uint32_t Bit(Kind k) { return std::uint32_t{1} << static_cast<int>(k); }

struct KindsOf {
    Property property;
    std::uint32_t kinds;
};

// The kinds that hold each property, as the desktop's controls do.
constexpr KindsOf kKindsOf[] = {
    {Property::ReadOnly, Bit(Kind::Edit) | Bit(Kind::CodeBox) | Bit(Kind::Grid) | Bit(Kind::IpAddress)},
    {Property::Masked, Bit(Kind::Edit)},
    {Property::Selection, Bit(Kind::Edit) | Bit(Kind::CodeBox)},
    {Property::Lines, Bit(Kind::Edit) | Bit(Kind::CodeBox)},
    {Property::Checked, Bit(Kind::CheckBox) | Bit(Kind::Radio) | Bit(Kind::MenuItem)},
    {Property::Items,
     Bit(Kind::Combo) | Bit(Kind::ListBox) | Bit(Kind::StatusBar) | Bit(Kind::Tab) | Bit(Kind::PageControl)},
    {Property::Current, Bit(Kind::Combo) | Bit(Kind::ListBox) | Bit(Kind::Tab) | Bit(Kind::PageControl) |
                            Bit(Kind::Tree) | Bit(Kind::ReportList) | Bit(Kind::HScroll)},
    {Property::Rows, Bit(Kind::ReportList)},
    {Property::TreeItems, Bit(Kind::Tree)},
    {Property::GridCells, Bit(Kind::Grid)},
    {Property::Image, Bit(Kind::Picture) | Bit(Kind::TrayIcon)},
    {Property::Tray, Bit(Kind::TrayIcon)},
    {Property::Menu, Bit(Kind::Menu) | Bit(Kind::MenuItem)},
    {Property::Tips, Bit(Kind::BalloonTip)},
};

constexpr Kind kLastKind = Kind::FileDialog;

// A property missing from the table gives 0, so `RequireKind` refuses it for every kind.
std::uint32_t KindsHolding(Property property) {
    for (const KindsOf& k : kKindsOf)
        if (k.property == property) return k.kinds;
    return 0;
}

// "report", "check, radio or item"
std::string KindList(std::uint32_t kinds) {
    std::vector<std::string_view> names;
    // Names come in enum order up to `kLastKind`.
    for (int k = 0; k <= static_cast<int>(kLastKind); ++k)
        if (kinds & Bit(static_cast<Kind>(k))) names.push_back(KindName(static_cast<Kind>(k)));
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Each name is joined with ", ", except the last, which is joined with " or ".
        if (i) out += i + 1 == names.size() ? " or " : ", ";
        out += names[i];
    }
    return out;
}

}  // namespace

UnknownControl::UnknownControl(const std::string& w, const std::string& c)
    : std::runtime_error("window " + w + " has no control " + c), window(w), control(c) {}

WrongControlKind::WrongControlKind(const std::string& w, const std::string& c, Kind k, const std::string& op,
                                   const std::string& wanted)
    : std::runtime_error("window " + w + ": " + op + " works on " + wanted + " controls, not on " + c + " (" +
                         std::string(KindName(k)) + ")"),
      window(w), control(c), kind(k), operation(op) {}

void RequireKind(const std::string& window, const std::string& control, Kind kind, Property property,
                 const char* operation) {
    const std::uint32_t kinds = KindsHolding(property);
    if (kinds & Bit(kind)) return;
    throw WrongControlKind(window, control, kind, operation, KindList(kinds));
}

int SnapToCharacter(std::string_view text, int offset) {
    const int size = static_cast<int>(text.size());
    // Offsets at or before 0 give 0, and offsets at or past the end give the size.
    if (offset <= 0) return 0;
    if (offset >= size) return size;
    std::size_t at = 0;
    while (static_cast<int>(at) < offset) {
        const bool crlf = text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n';
        // CR LF counts as one 2-byte step, other characters use `CharLength`. In "a\r\nb", offset
        // 2 lands inside CR LF and snaps to 3.
        at += crlf ? 2 : CharLength(text, at);
    }
    return static_cast<int>(at);
}

std::pair<int, int> SnapSelection(std::string_view text, int start, int end) {
    const int a = SnapToCharacter(text, start);
    // A negative end means the text's size. The two edges are swapped if they come reversed.
    const int b = SnapToCharacter(text, end < 0 ? static_cast<int>(text.size()) : end);
    return {std::min(a, b), std::max(a, b)};
}

int ClampToLines(std::string_view text, int line) {
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    return std::clamp(line, 0, std::max(0, lines - 1));
}

Gbk AddressText(const std::vector<Gbk>& fields) {
    Gbk out;
    for (std::size_t i = 0; i < 4; ++i) {
        const std::int64_t v = i < fields.size() ? ToInt64(fields[i]) : 0;
        if (i) out += '.';
        // A field reading 300 gives 255 and one reading -1 gives 0, so each part stays in 0..255.
        out += std::to_string(std::clamp<std::int64_t>(v, 0, 255));
    }
    return out;
}

std::optional<int> ScrollBarKeyTarget(int key, int modifiers, int position, int minimum, int maximum) {
    if (modifiers != 0) return std::nullopt;
    int target = position;
    switch (key) {
        case kLeft:
        case kUp: target = position - 1; break;
        case kRight:
        case kDown: target = position + 1; break;
        case kPageUp: target = position - kScrollBarPage; break;
        case kPageDown: target = position + kScrollBarPage; break;
        case kHome: target = minimum; break;
        case kEnd: target = maximum; break;
        default: return std::nullopt;
    }
    // Taking max(minimum, maximum) keeps the clamp's range valid when maximum is below minimum.
    // From position 5 with minimum 0, Page Up gives -5, which is clamped to 0.
    return std::clamp(target, minimum, std::max(minimum, maximum));
}

}  // namespace trelvix::ui
