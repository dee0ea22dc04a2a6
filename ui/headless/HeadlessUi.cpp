/*
 * A window realisation with no screen. HeadlessUi keeps windows by name and answers message boxes,
 * file dialogs and font dialogs from queues its caller fills, recording each box and file dialog
 * shown. Each HeadlessWindow holds its controls in a map by name plus their layout order.
 * Simulating methods such as click, type, typeKeys, keyDown, choose and dropFiles change that
 * state and fire handlers. Every handler runs inside an EventScope. A window destroyed meanwhile
 * moves to a graveyard and is freed only when the next outermost event starts, and a pending
 * session end runs once the outermost event returns.
 */
#include "ui/headless/HeadlessUi.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "common/text/Gbk.h"
#include "ui/EditBoxes.h"

namespace trelvix::ui {

namespace {

// The Tab key's code as keyDown receives it.
constexpr int kTabKey = 9;

// The kinds the keyboard's focus reaches, as on the desktop.
constexpr Kind kKeyboardKinds[] = {Kind::Edit,  Kind::CodeBox, Kind::Button,   Kind::CheckBox,   Kind::Radio,
                                   Kind::Combo, Kind::ListBox, Kind::Tree,     Kind::ReportList, Kind::IpAddress,
                                   Kind::Grid,  Kind::Tab,     Kind::Hyperlink, Kind::HScroll};

// An address box's text as its four fields, blank ones empty.
std::vector<Gbk> AddressFields(const Gbk& text) {
    std::vector<Gbk> fields = Split(text, ".");
    // Missing fields become empty and extra ones are dropped, so callers may index fields 0 to 3
    // for any text, even empty text.
    fields.resize(4);
    return fields;
}

long long CharacterCount(std::string_view text) {
    long long count = 0;
    // Steps by CharLength, so a character spanning several bytes counts once and maxLength is
    // compared in characters, not bytes.
    for (std::size_t at = 0; at < text.size(); at += CharLength(text, at)) ++count;
    return count;
}

// Each page's place among the pages of its book, by name.
std::map<std::string, int> PageIndices(const std::vector<std::string>& order,
                                       const std::map<std::string, HeadlessControl>& controls) {
    std::map<std::string, int> pagesSeen, indices;
    for (const std::string& name : order) {
        const HeadlessControl& c = controls.at(name);
        // Walks the controls in layout order and numbers the pages under each parent from 0; other
        // kinds get no entry. Example: a tab with pages P and Q and a page control with page R
        // give P 0, Q 1, R 0.
        if (c.spec.kind == Kind::Page) indices[name] = pagesSeen[c.parent]++;
    }
    return indices;
}

}  // namespace

// ---------------------------------------------------------------- window

HeadlessWindow::HeadlessWindow(HeadlessUi& ui, const WindowSpec& spec, Window* /*owner*/)
    : ui_(ui), name_(spec.name), title_(spec.title), rect_(spec.rect) {
    // Controls are added once, from the layout.
    addControls(spec.controls, "");
}

void HeadlessWindow::addControls(const std::vector<ControlSpec>& specs, const std::string& parent) {
    for (const ControlSpec& s : specs) {
        // Names must be unique across the whole window, not just among siblings.
        if (controls_.count(s.name)) throw std::runtime_error("layout " + name_ + ": control named twice: " + s.name);
        HeadlessControl c;
        c.start(s, parent);
        c.gridRows = s.gridRows;
        // A grid's size starts from its layout: its rows, and one column for each column heading.
        c.gridColumns = static_cast<int>(s.columns.size());
        controls_.emplace(s.name, std::move(c));
        // order_ records depth-first layout order with parents before children; focus movement and
        // page numbering follow it.
        order_.push_back(s.name);
        addControls(s.children, s.name);
    }
}

HeadlessControl& HeadlessWindow::at(const std::string& control) {
    auto it = controls_.find(control);
    // An unknown name throws rather than doing nothing.
    if (it == controls_.end()) throw UnknownControl(name_, control);
    return it->second;
}
const HeadlessControl& HeadlessWindow::at(const std::string& control) const {
    auto it = controls_.find(control);
    if (it == controls_.end()) throw UnknownControl(name_, control);
    return it->second;
}

HeadlessControl& HeadlessWindow::at(const std::string& control, Property property, const char* operation) {
    HeadlessControl& c = at(control);
    // Also checks that the control's kind supports the property, and names the operation in the
    // error.
    RequireKind(name_, control, c.spec.kind, property, operation);
    return c;
}
const HeadlessControl& HeadlessWindow::at(const std::string& control, Property property, const char* operation) const {
    const HeadlessControl& c = at(control);
    RequireKind(name_, control, c.spec.kind, property, operation);
    return c;
}

bool HeadlessWindow::has(const std::string& control) const { return controls_.count(control) != 0; }
Kind HeadlessWindow::kind(const std::string& control) const { return at(control).spec.kind; }
std::vector<std::string> HeadlessWindow::children(const std::string& control) const {
    // An empty name asks for the top-level controls; any other name must exist.
    if (!control.empty()) at(control);
    return ChildrenOf(order_, controls_, control);
}

GbkText HeadlessWindow::text(const std::string& control) const {
    const HeadlessControl& c = at(control);
    // An address box's text is rebuilt by AddressText from its stored dot-separated parts.
    if (c.spec.kind == Kind::IpAddress) return AddressText(Split(c.text, "."));
    return c.text;
}

void HeadlessWindow::setText(const std::string& control, const GbkText& text) {
    HeadlessControl& c = at(control);
    // A drop-down list takes only text that chooseItemText accepts; otherwise nothing changes and
    // no event fires.
    if (c.spec.kind == Kind::Combo && !c.spec.editable && !c.chooseItemText(text)) return;
    const bool changed = c.takeText(text);
    // Renaming a page also renames its entry in the parent's item list.
    if (c.spec.kind == Kind::Page) renamePage(c, text);
    // As on Windows, setting an edit box's content from code raises its change event.
    if (changed && (c.spec.kind == Kind::Edit || c.spec.kind == Kind::CodeBox)) fire(control, Event::Change);
}

bool HeadlessWindow::visible(const std::string& control) const { return at(control).visible; }
void HeadlessWindow::setVisible(const std::string& control, bool on) { at(control).visible = on; }
bool HeadlessWindow::enabled(const std::string& control) const { return at(control).enabled; }
void HeadlessWindow::setEnabled(const std::string& control, bool on) { at(control).enabled = on; }
Rect HeadlessWindow::rect(const std::string& control) const { return at(control).rect; }
void HeadlessWindow::setRect(const std::string& control, const Rect& r) { at(control).rect = r; }

bool HeadlessWindow::readOnly(const std::string& control) const {
    // __func__ passes the method's name into the error raised when the kind lacks the property.
    return at(control, Property::ReadOnly, __func__).readOnly;
}
void HeadlessWindow::setReadOnly(const std::string& control, bool on) {
    at(control, Property::ReadOnly, __func__).readOnly = on;
}
bool HeadlessWindow::masked(const std::string& control) const { return at(control, Property::Masked, __func__).masked; }
void HeadlessWindow::setMasked(const std::string& control, bool on) {
    at(control, Property::Masked, __func__).takeMasked(on);
}

std::pair<int, int> HeadlessWindow::selection(const std::string& control) const {
    const HeadlessControl& c = at(control, Property::Selection, __func__);
    return {c.selStart, c.selEnd};
}

void HeadlessWindow::setSelection(const std::string& control, int start, int end) {
    HeadlessControl& c = at(control, Property::Selection, __func__);
    // Start and end are snapped by SnapSelection against the current text before they are stored.
    std::tie(c.selStart, c.selEnd) = SnapSelection(c.text, start, end);
}

void HeadlessWindow::replaceSelection(const std::string& control, const GbkText& text) {
    HeadlessControl& c = at(control, Property::Selection, __func__);
    const int a = std::min(c.selStart, c.selEnd), b = std::max(c.selStart, c.selEnd);
    Gbk next = c.text.substr(0, a) + text.bytes() + c.text.substr(b);
    // The selection may run either way, so it is ordered first, and the caret lands after the
    // inserted bytes. Example: "abcd" with selection 3..1 and "X" gives "aXd" with the caret at 2.
    // This path does not check readOnly, and it fires Change for any edit or code box.
    const int caret = a + static_cast<int>(text.size());
    c.text = next;
    c.selStart = c.selEnd = caret;
    if (c.spec.kind == Kind::Edit || c.spec.kind == Kind::CodeBox) fire(control, Event::Change);
}

int HeadlessWindow::firstVisibleLine(const std::string& control) const {
    return at(control, Property::Lines, __func__).firstLine;
}
void HeadlessWindow::scrollToLine(const std::string& control, int line) {
    HeadlessControl& c = at(control, Property::Lines, __func__);
    const int next = ClampToLines(c.text, line);
    // The line is clamped to the text's lines, and a scroll to the line already shown fires no
    // Scroll event.
    if (next == c.firstLine) return;
    c.firstLine = next;
    fire(control, Event::Scroll, EventArgs::Index(next));
}

bool HeadlessWindow::checked(const std::string& control) const {
    return at(control, Property::Checked, __func__).checked;
}

void HeadlessWindow::renamePage(const HeadlessControl& page, const Gbk& caption) {
    HeadlessControl& book = at(page.parent);
    // Page positions are recomputed from layout order on each call. The index picks the caption to
    // replace, and an index past the end of the item list changes nothing.
    const int index = PageIndices(order_, controls_).at(page.spec.name);
    if (index >= 0 && index < static_cast<int>(book.items.size())) book.items[index] = caption;
}

void HeadlessWindow::uncheckGroupPeers(const std::string& control) {
    const HeadlessControl& self = at(control);
    for (auto& [name, c] : controls_) {
        // Every other control in the same group by SameRadioGroup is unchecked, and no events fire
        // for them.
        if (name != control && SameRadioGroup(c, self)) c.checked = false;
    }
}

void HeadlessWindow::setChecked(const std::string& control, bool on) {
    HeadlessControl& c = at(control, Property::Checked, __func__);
    c.checked = on;
    // Only turning a radio on affects its peers; unchecking one can leave its group with none
    // checked.
    if (on && c.spec.kind == Kind::Radio) uncheckGroupPeers(control);
}

std::vector<GbkText> HeadlessWindow::items(const std::string& control) const {
    return AsTexts(at(control, Property::Items, __func__).items);
}

void HeadlessWindow::setItems(const std::string& control, const std::vector<GbkText>& items) {
    at(control, Property::Items, __func__).takeItems(items);
}

int HeadlessWindow::currentItem(const std::string& control) const {
    return at(control, Property::Current, __func__).current;
}

void HeadlessWindow::setCurrentItem(const std::string& control, int index) {
    HeadlessControl& c = at(control, Property::Current, __func__);
    const int count = c.spec.kind == Kind::Tree         ? static_cast<int>(c.tree.size())
                      : c.spec.kind == Kind::ReportList ? static_cast<int>(c.rows.size())
                      : c.spec.kind == Kind::HScroll    ? c.spec.maximum + 1
                                                        : static_cast<int>(c.items.size());
    if (c.spec.kind == Kind::HScroll) index = std::clamp(index, c.spec.minimum, c.spec.maximum);
    // The valid range depends on the kind: tree items, report rows, scroll positions up to
    // maximum, or the item list. A scroll bar is clamped first, and for other kinds an
    // out-of-range index becomes -1. Example: a scroll bar with min 10 and max 20 given 25 ends at
    // 20, and given 5 it ends at 10.
    c.current = (index >= 0 && index < count) ? index : -1;
    // Choosing in a combo also shows the chosen item's text.
    if (c.spec.kind == Kind::Combo && c.current >= 0) c.text = c.items[c.current];
}

int HeadlessWindow::rowCount(const std::string& control) const {
    return static_cast<int>(at(control, Property::Rows, __func__).rows.size());
}

std::vector<GbkText> HeadlessWindow::row(const std::string& control, int r) const {
    return AsTexts(at(control, Property::Rows, __func__).rowAt(r));
}

int HeadlessWindow::addRow(const std::string& control, const std::vector<GbkText>& cells) {
    HeadlessControl& c = at(control, Property::Rows, __func__);
    // Each new row's check flag starts unchecked and is added next to the row, so the flags and
    // rows line up index for index.
    c.rowChecks.push_back(false);
    return c.addRow(cells);
}

void HeadlessWindow::setCell(const std::string& control, int r, int column, const GbkText& text) {
    at(control, Property::Rows, __func__).setCell(r, column, text);
}

void HeadlessWindow::removeRow(const std::string& control, int r) {
    HeadlessControl& c = at(control, Property::Rows, __func__);
    if (!c.removeRow(r)) return;
    // The check flag is erased only when removeRow reports that it removed the row, which keeps
    // the two lists aligned.
    c.rowChecks.erase(c.rowChecks.begin() + r);
    // The current row stays on the row it was on; removing it leaves none.
    if (c.current == r) c.current = -1;
    else if (c.current > r) --c.current;
}

void HeadlessWindow::clearRows(const std::string& control) {
    HeadlessControl& c = at(control, Property::Rows, __func__);
    c.rows.clear();
    c.rowChecks.clear();
    c.current = -1;
}

bool HeadlessWindow::rowChecked(const std::string& control, int r) const {
    const HeadlessControl& c = at(control, Property::Rows, __func__);
    // Rows out of range read as unchecked rather than throwing.
    return r >= 0 && r < static_cast<int>(c.rowChecks.size()) && c.rowChecks[r];
}

void HeadlessWindow::setRowChecked(const std::string& control, int r, bool on) {
    HeadlessControl& c = at(control, Property::Rows, __func__);
    if (r >= 0 && r < static_cast<int>(c.rowChecks.size())) c.rowChecks[r] = on;
}

std::vector<TreeItem> HeadlessWindow::treeItems(const std::string& control) const {
    return at(control, Property::TreeItems, __func__).tree;
}

int HeadlessWindow::addTreeItem(const std::string& control, const GbkText& text, int parent) {
    return at(control, Property::TreeItems, __func__).addTreeItem(text, parent);
}

void HeadlessWindow::setTreeItem(const std::string& control, int item, const TreeItem& value) {
    HeadlessControl& c = at(control, Property::TreeItems, __func__);
    // An item out of range is ignored.
    if (item >= 0 && item < static_cast<int>(c.tree.size())) c.tree[item] = value;
}

void HeadlessWindow::clearTree(const std::string& control) { at(control, Property::TreeItems, __func__).clearTree(); }

GbkText HeadlessWindow::gridCell(const std::string& control, int r, int column) const {
    const HeadlessControl& c = at(control, Property::GridCells, __func__);
    auto it = c.grid.find({r, column});
    // A cell that was never set reads as empty text.
    return it == c.grid.end() ? Gbk() : it->second;
}

void HeadlessWindow::setGridCell(const std::string& control, int r, int column, const GbkText& text) {
    HeadlessControl& c = at(control, Property::GridCells, __func__);
    // Writing outside the grid's current size throws, whereas reading such a cell gives empty
    // text.
    if (r < 0 || column < 0 || r >= c.gridRows || column >= c.gridColumns)
        throw std::out_of_range("grid cell out of range in " + control);
    c.grid[{r, column}] = text;
}

void HeadlessWindow::setGridSize(const std::string& control, int rows, int columns) {
    HeadlessControl& c = at(control, Property::GridCells, __func__);
    c.gridRows = std::max(0, rows);
    c.gridColumns = std::max(0, columns);
    auto outside = [&](const auto& kv) { return kv.first.first >= c.gridRows || kv.first.second >= c.gridColumns; };
    std::erase_if(c.grid, outside);
    // Negative sizes become 0. Shrinking drops the text and colours of the cells now outside, so
    // growing again shows them empty.
    std::erase_if(c.gridBackground, outside);
}

int HeadlessWindow::gridCellBackground(const std::string& control, int r, int column) const {
    const HeadlessControl& c = at(control, Property::GridCells, __func__);
    auto it = c.gridBackground.find({r, column});
    return it == c.gridBackground.end() ? -1 : it->second;
}

void HeadlessWindow::setGridCellBackground(const std::string& control, int r, int column, int rgb) {
    HeadlessControl& c = at(control, Property::GridCells, __func__);
    if (r < 0 || column < 0 || r >= c.gridRows || column >= c.gridColumns)
        throw std::out_of_range("grid cell out of range in " + control);
    if (rgb < 0) c.gridBackground.erase({r, column});
    else c.gridBackground[{r, column}] = rgb & 0xFFFFFF;
}

std::pair<int, int> HeadlessWindow::gridSize(const std::string& control) const {
    const HeadlessControl& c = at(control, Property::GridCells, "gridSize");
    return {c.gridRows, c.gridColumns};
}

const std::string& HeadlessWindow::image(const std::string& control) const {
    return at(control, Property::Image, "image").image;
}

void HeadlessWindow::setImage(const std::string& control, const std::string& bytes) {
    at(control, Property::Image, __func__).image = bytes;
}

bool HeadlessWindow::trayShown(const std::string& control) const {
    const HeadlessControl& c = at(control, Property::Tray, __func__);
    // A tray icon shows only when an image is set and the Ui reports that a tray exists.
    return !c.image.empty() && ui_.trayAvailable();
}

void HeadlessWindow::popupMenu(const std::string& menu) {
    at(menu, Property::Menu, __func__);
    // Nothing is shown; the menu's name is only recorded in lastPopup_.
    lastPopup_ = menu;
}

void HeadlessWindow::setTip(const std::string& tipControl, const std::string& target, const GbkText& text) {
    // The target must exist as well, though the tip is stored only under its name.
    at(target);
    at(tipControl, Property::Tips, __func__).tips[target] = text;
}

GbkText HeadlessWindow::tip(const std::string& tipControl, const std::string& target) const {
    return at(tipControl, Property::Tips, __func__).tipFor(target);
}

void HeadlessWindow::setFocus(const std::string& control) {
    at(control);
    // Unlike focusTo, this fires no LostFocus on the control that had the focus.
    focus_ = control;
}

void HeadlessWindow::raise(bool topmost) {
    topmost_ = topmost;
    ++raised_;
    // Raising makes this window the active one, which an ownerless message box uses.
    ui_.activeWindow = name_;
}

bool HeadlessWindow::close(bool canRefuse) {
    if (destroyed_) return true;
    const HeadlessUi::EventScope event(ui_);
    if (onClose_) {
        const bool goOn = onClose_(canRefuse);
        // A close handler can keep the window open only when canRefuse is set; otherwise its
        // answer is ignored. Closing an already destroyed window returns true without running the
        // handler again.
        if (!goOn && canRefuse) return false;
    }
    // The EventScope above keeps this object alive through the call, because destroying it only
    // moves it to the graveyard.
    ui_.destroyWindow(*this);
    return true;
}

void HeadlessWindow::runDestroy() {
    if (destroyed_) return;
    // Set first so that events fired from inside the destroy handler are dropped and a second call
    // does nothing; endLifetime runs before the destroy handler.
    destroyed_ = true;
    endLifetime();
    if (onDestroy_) onDestroy_();
}

void HeadlessWindow::on(const std::string& control, Event event, Handler handler) {
    // An empty name registers a handler for the window itself.
    if (!control.empty()) at(control);
    handlers_.add(control, event, std::move(handler));
}

void HeadlessWindow::acceptFiles(const std::string& control, bool on) { at(control).acceptsFiles = on; }

bool HeadlessWindow::fire(const std::string& control, Event event, const EventArgs& args) {
    if (destroyed_) return false;
    const HeadlessUi::EventScope scope(ui_);
    // handlers_.run gets a check that turns false once the window has been destroyed.
    return handlers_.run(control, event, args, [this] { return !destroyed_; });
}

void HeadlessWindow::click(const std::string& control) {
    HeadlessControl& c = at(control);
    // A disabled control ignores clicks entirely.
    if (!c.enabled) return;
    if (c.spec.kind == Kind::CheckBox) c.checked = !c.checked;
    // A check box toggles, or a radio checks itself and clears its group, before Click fires, so
    // the handler sees the new state.
    if (c.spec.kind == Kind::Radio) setChecked(control, true);
    fire(control, Event::Click);
}

void HeadlessWindow::type(const std::string& control, const Gbk& typed) {
    HeadlessControl& c = at(control);
    if (c.spec.kind == Kind::Combo && !c.spec.editable) {
        setText(control, typed);
        // Typing into a drop-down list counts as choosing. ItemChosen fires with whatever current
        // index setText left, including when no item matched.
        fire(control, Event::ItemChosen, EventArgs::Index(c.current));
        return;
    }
    // A user's typing meets the same rule as on the desktop: a digits-only box
    // keeps the digits, a box with a greatest length no more than fits, a
    // single-line box no line end.
    const Gbk text = c.spec.kind == Kind::Edit ? AdmitTyped(typed, c.spec.digitsOnly,
                                                            c.spec.maxLength > 0 ? c.spec.maxLength : -1,
                                                            c.spec.multiline)
                                               : typed;
    const bool changed = c.text != text;
    c.text = text;
    // Typing replaces the whole text, so the caret ends after it. Only edit boxes filter the text;
    // code boxes and other kinds take it as given.
    c.selStart = c.selEnd = static_cast<int>(text.size());
    // An editable combo's current item follows its text through itemIndex.
    if (c.spec.kind == Kind::Combo) c.current = c.itemIndex(text);
    if (changed) fire(control, Event::Change);
}

void HeadlessWindow::choose(const std::string& control, int index) {
    HeadlessControl& c = at(control, Property::Current, __func__);
    // The current index is set first, so each event carries the clamped or -1 value rather than
    // the requested one.
    setCurrentItem(control, index);
    switch (c.spec.kind) {
        case Kind::Tab:
        case Kind::PageControl: fire(control, Event::TabChanged, EventArgs::Index(c.current)); break;
        case Kind::Tree: fire(control, Event::TreeItemChanged, EventArgs::Index(c.current)); break;
        case Kind::ReportList: fire(control, Event::RowChanged, EventArgs::Index(c.current)); break;
        case Kind::HScroll: fire(control, Event::Scroll, EventArgs::Index(c.current)); break;
        default: fire(control, Event::ItemChosen, EventArgs::Index(c.current)); break;
    }
}

void HeadlessWindow::focusTo(const std::string& control) {
    at(control);
    const std::string previous = focus_;
    focus_ = control;
    if (!previous.empty() && previous != control) fire(previous, Event::LostFocus);
}

void HeadlessWindow::keyDown(const std::string& control, int key, int modifiers) {
    fire(control, Event::KeyDown, EventArgs::Key(key, modifiers));
    // KeyDown handlers run first, and if one destroys the window the key has no default effect.
    if (destroyed_) return;
    if (HeadlessControl& c = at(control); c.spec.kind == Kind::HScroll && c.enabled) {
        const std::optional<int> target = ScrollBarKeyTarget(key, modifiers, c.current, c.spec.minimum, c.spec.maximum);
        // An enabled scroll bar moves to ScrollBarKeyTarget's position and fires Scroll only when
        // that changes it. It takes no other default action for the key, Tab included.
        if (target && *target != c.current) {
            c.current = *target;
            fire(control, Event::Scroll, EventArgs::Index(c.current));
        }
        return;
    }
    // On a radio, RadioArrowTarget may pick another radio of the same group for an arrow key; an
    // empty result means the key does not move.
    const std::string nextRadio = at(control).spec.kind == Kind::Radio
                                      ? RadioArrowTarget(RadioGroupOf(*this, order_, controls_, control), control, key,
                                                         modifiers)
                                      : std::string();
    if (!nextRadio.empty()) {
        // Checked as a click checks it, so a page that turns on the radio turns.
        focusTo(nextRadio);
        if (destroyed_) return;
        setChecked(nextRadio, true);
        fire(nextRadio, Event::Click);
        return;
    }
    if (key != kTabKey) return;
    // Tab follows WhatTabDoes. Own is left to the control and not simulated here; typeKey does
    // that.
    switch (WhatTabDoes(at(control).spec, modifiers)) {
        case TabKey::Own: break;
        case TabKey::MovesOn: moveFocus(control, true); break;
        case TabKey::MovesBack: moveFocus(control, false); break;
        case TabKey::TypesTab: insertTyped(control, "\t"); break;
    }
}

void HeadlessWindow::typeKeys(const std::string& control, std::string_view keys) {
    // Typing starts by giving the control the focus.
    focusTo(control);
    HeadlessControl& c = at(control);
    if (c.spec.kind == Kind::IpAddress) {
        c.ipField = 0;
        // An address box starts at its first field, selected when it holds digits, so the next
        // digit replaces them.
        c.ipFieldSelected = !AddressFields(c.text)[0].empty();
    } else {
        // Other boxes put the caret at the end of their text.
        c.selStart = c.selEnd = static_cast<int>(c.text.size());
    }
    for (const char key : keys) {
        // A handler may destroy the window part way through; the remaining keys are then dropped.
        if (destroyed_) return;
        typeKey(key);
    }
}

void HeadlessWindow::typeKey(char key) {
    if (focus_.empty()) return;
    // Keys go to whatever holds the focus, which a Tab may move during a typeKeys run.
    const std::string target = focus_;
    if (key == '\t') {
        keyDown(target, kTabKey, 0);
        // keyDown has already carried out any effect other than Own; stop if it did, or if the
        // window is gone.
        if (destroyed_ || WhatTabDoes(at(target).spec, 0) != TabKey::Own) return;
        // The control's own Tab: an editor's code box types it, an address
        // box walks its fields, any other control passes the focus on.
        HeadlessControl& c = at(target);
        if (c.spec.kind == Kind::CodeBox) {
            insertTyped(target, "\t");
        } else if (c.spec.kind == Kind::IpAddress && c.ipField < kLastAddressField) {
            ++c.ipField;
            c.ipFieldSelected = !AddressFields(c.text)[c.ipField].empty();
        } else {
            moveFocus(target, true);
        }
        return;
    }
    // Letters, digits and the space bar share their key codes with their characters.
    const unsigned char byte = static_cast<unsigned char>(key);
    if (std::isalnum(byte) || key == ' ') {
        // Letters fire KeyDown with their upper-case code, so 'a' and 'A' both report the same
        // key. Punctuation fires no KeyDown here.
        fire(target, Event::KeyDown, EventArgs::Key(std::toupper(byte), 0));
        if (destroyed_) return;
    }
    switch (at(target).spec.kind) {
        case Kind::IpAddress: typeIntoAddress(target, key); break;
        case Kind::Edit:
        case Kind::CodeBox: insertTyped(target, std::string_view(&key, 1)); break;
        default:
            // A space on a button would click it on the desktop: what other kinds make of keys is not modelled.
            throw std::logic_error("a typed key reached " + target + ", a " +
                                   std::string(KindName(at(target).spec.kind)) +
                                   ": only edit, code and address boxes take typed characters here");
    }
}

void HeadlessWindow::typeIntoAddress(const std::string& control, char key) {
    HeadlessControl& c = at(control);
    std::vector<Gbk> fields = AddressFields(c.text);
    auto moveOn = [&] {
        ++c.ipField;
        // Moving on selects the next field when it holds digits, so typing replaces them. Only the
        // state moves here; the fields are written back below.
        c.ipFieldSelected = !fields[c.ipField].empty();
    };
    Gbk& field = fields[c.ipField];
    if (key == '.') {
        if (DotMovesOn(c.ipField, !field.empty(), c.ipFieldSelected)) moveOn();
        return;
    }
    const bool full = !c.ipFieldSelected && field.size() >= static_cast<std::size_t>(kAddressFieldDigits);
    // A field with three unselected digits takes no more. Any key other than a digit or '.' is
    // ignored without an event.
    if (key < '0' || key > '9' || full) return;
    // A selected field is replaced by the new digit; otherwise the digit is appended, and the
    // result is capped. Example: "25" plus '6' gives "256", capped to "255". That field is now
    // full, so the box moves to the next field.
    field = AtMost255((c.ipFieldSelected ? Gbk() : field) + key);
    c.ipFieldSelected = false;
    const Gbk before = c.text;
    if (FilledFieldMovesOn(c.ipField, field.size(), static_cast<long>(field.size()))) moveOn();
    // The four fields are always written back with their dots, so typing 1 into an empty box gives
    // "1...".
    c.text = fields[0] + '.' + fields[1] + '.' + fields[2] + '.' + fields[3];
    if (c.text != before) fire(control, Event::Change);
}

void HeadlessWindow::insertTyped(const std::string& control, std::string_view typed) {
    HeadlessControl& c = at(control);
    // A read-only box takes no typing and fires nothing.
    if (c.readOnly) return;
    const int from = std::min(c.selStart, c.selEnd), to = std::max(c.selStart, c.selEnd);
    const Gbk head = c.text.substr(0, from), tail = c.text.substr(to);
    Gbk admitted(typed);
    if (c.spec.kind == Kind::Edit) {
        const long long kept = CharacterCount(head) + CharacterCount(tail);
        const long long room = c.spec.maxLength > 0 ? std::max(0LL, c.spec.maxLength - kept) : -1;
        // In an edit box, room is maxLength minus the characters kept around the selection, and
        // never below 0. Example: maxLength 5 and "abcd" with "bc" selected keep 2 characters, so
        // room is 3 and typing "xyzw" admits "xyz".
        admitted = AdmitTyped(typed, c.spec.digitsOnly, room, c.spec.multiline);
    }
    // When nothing is admitted, the text does not change and no event fires.
    if (admitted.empty()) return;
    c.text = head + admitted + tail;
    // The selection is stored in bytes, so the caret lands after the admitted bytes.
    c.selStart = c.selEnd = from + static_cast<int>(admitted.size());
    fire(control, Event::Change);
}

bool HeadlessWindow::takesKeyboard(const std::string& control, const std::map<std::string, int>& pageIndices) const {
    const HeadlessControl& c = at(control);
    // Only kinds listed in kKeyboardKinds take the focus.
    if (std::find(std::begin(kKeyboardKinds), std::end(kKeyboardKinds), c.spec.kind) == std::end(kKeyboardKinds))
        return false;
    for (const HeadlessControl* level = &c; level;
         level = level->parent.empty() ? nullptr : &controls_.at(level->parent)) {
        // Walks up through the parents. The control and every ancestor must be visible and
        // enabled, and any page on the way must be its book's current page.
        if (!level->visible || !level->enabled) return false;
        if (level->spec.kind == Kind::Page && pageIndices.at(level->spec.name) != controls_.at(level->parent).current)
            return false;
    }
    // Of a group of radio buttons, the keyboard reaches one.
    return c.spec.kind != Kind::Radio || RadioTabStop(RadioGroupOf(*this, order_, controls_, control)) == control;
}

void HeadlessWindow::moveFocus(const std::string& from, bool forward) {
    const auto here = std::find(order_.begin(), order_.end(), from);
    if (here == order_.end()) return;
    // Page positions are computed once for each move, not once for each candidate.
    const std::map<std::string, int> pageIndices = PageIndices(order_, controls_);
    const std::size_t count = order_.size(), start = static_cast<std::size_t>(here - order_.begin());
    for (std::size_t step = 1; step < count; ++step) {
        // Steps round order_ in a circle, wrapping past either end, and stops before returning to
        // the start. If no other control takes the keyboard, the focus stays where it is. Example:
        // with 5 controls and start 1, moving backward visits 0, 4, 3, 2.
        const std::size_t index = forward ? (start + step) % count : (start + count - step) % count;
        if (takesKeyboard(order_[index], pageIndices)) {
            focusTo(order_[index]);
            // A single-line box the keyboard moves to has its text selected,
            // so that what is typed next replaces it.
            if (HeadlessControl& c = at(order_[index]); c.spec.kind == Kind::Edit && !c.spec.multiline) {
                c.selStart = 0;
                c.selEnd = static_cast<int>(c.text.size());
            }
            return;
        }
    }
}

void HeadlessWindow::dropFiles(const std::string& control, const std::vector<std::filesystem::path>& files) {
    // Drops on a control that has not been set to accept files are ignored.
    if (!at(control).acceptsFiles) return;
    fire(control, Event::FilesDropped, EventArgs::Files(files));
}

// ---------------------------------------------------------------- ui

HeadlessUi::HeadlessUi() = default;

HeadlessUi::~HeadlessUi() {
    // Posted work is discarded first. Each window is then taken out of the map before its destroy
    // handler runs, so a handler cannot find its own window again. The graveyard is freed last.
    stopPosting();
    // Destroy handlers run at the end as they would when the process ends.
    while (!windows_.empty()) {
        auto node = windows_.extract(windows_.begin());
        node.mapped()->runDestroy();
    }
    graveyard_.clear();
}

HeadlessUi::EventScope::EventScope(HeadlessUi& ui) : ui_(ui) {
    // The outermost event starts after every earlier one has returned, so no
    // handler of a destroyed window is running any more.
    if (ui_.eventDepth_++ == 0) {
        // The moved-out windows are destroyed at the end of this block. The clear leaves the
        // moved-from vector in a known empty state.
        std::vector<std::unique_ptr<HeadlessWindow>> released = std::move(ui_.graveyard_);
        ui_.graveyard_.clear();
    }
}

HeadlessUi::EventScope::~EventScope() {
    // The end of the outermost event is when a deferred session end may run.
    if (--ui_.eventDepth_ == 0) ui_.runSessionEndIfIdle();
}

void HeadlessUi::runSessionEndIfIdle() {
    if (eventDepth_ > 0 || !sessionEnd_) return;
    const std::function<void()> end = std::exchange(sessionEnd_, nullptr);
    // The callback is taken out before it runs, so it runs only once. It runs inside its own event
    // scope, so windows it destroys are kept until it returns.
    const EventScope event(*this);
    end();
}

Window& HeadlessUi::createWindow(const WindowSpec& layout, Window* owner,
                                 const std::function<void(Window&)>& onCreated) {
    // Names are unique only among live windows, so a window destroyed earlier may be created
    // again.
    if (windows_.count(layout.name)) throw std::runtime_error("window already exists: " + layout.name);
    // The scope also covers the onCreated handler, as for any other event.
    const EventScope event(*this);
    auto w = std::make_unique<HeadlessWindow>(*this, layout, owner);
    HeadlessWindow& ref = *w;
    windows_.emplace(layout.name, std::move(w));
    // The newest window becomes the active one.
    activeWindow = layout.name;
    if (onCreated) onCreated(ref);
    return ref;
}

Window* HeadlessUi::findWindow(const std::string& name) { return window(name); }

HeadlessWindow* HeadlessUi::window(const std::string& name) {
    auto it = windows_.find(name);
    return it == windows_.end() ? nullptr : it->second.get();
}

void HeadlessUi::destroyWindow(Window& window) {
    auto it = windows_.find(window.name());
    // A window that is not in the map, or a different object under the same name, is left alone.
    if (it == windows_.end() || it->second.get() != &window) return;
    const EventScope event(*this);
    it->second->runDestroy();
    forget(window.name());
}

void HeadlessUi::forget(const std::string& name) {
    auto it = windows_.find(name);
    if (it == windows_.end()) return;
    // Kept until the next outermost event: the caller may still be inside its handler.
    graveyard_.push_back(std::move(it->second));
    windows_.erase(it);
}

int HeadlessUi::messageBox(const MessageBoxCall& call) {
    // Once the session is ending, every box gets its refusing answer and is not recorded.
    if (sessionEnding_) return mb::RefusingAnswer(call.flags);
    ShownMessage shown;
    // Copies the call into the record's MessageBoxCall part.
    static_cast<MessageBoxCall&>(shown) = call;
    const std::string where = call.owner.empty() ? activeWindow : call.owner;
    // focusAtShow records the focused control of the owner, or of the active window when the call
    // names no owner.
    if (HeadlessWindow* w = window(where)) shown.focusAtShow = w->focus();
    int answer;
    // Queued answers are used in order. When none are left, a Yes/No box answers Yes and any other
    // box answers OK.
    if (!messageAnswers.empty()) {
        answer = messageAnswers.front();
        messageAnswers.pop_front();
    } else {
        const int buttons = call.flags & 0x0F;
        answer = buttons == mb::YesNo ? mb::IdYes : mb::IdOk;
    }
    shown.answer = answer;
    messages.push_back(std::move(shown));
    return answer;
}

std::optional<std::filesystem::path> HeadlessUi::showFileDialog(const FileDialogRequest& request) {
    if (sessionEnding_) return std::nullopt;
    dialogs.push_back(request);
    // A dialog with no queued answer is still recorded, and it chooses nothing, as a cancel does.
    if (dialogAnswers.empty()) return std::nullopt;
    auto answer = dialogAnswers.front();
    dialogAnswers.pop_front();
    return answer;
}

bool HeadlessUi::setClipboardText(const GbkText& text) {
    // When clipboardWorks is false, the clipboard fails both ways: setting returns false and
    // reading gives nothing.
    if (!clipboardWorks) return false;
    clipboard = text;
    return true;
}

std::optional<GbkText> HeadlessUi::clipboardText() { return clipboardWorks ? clipboard : std::nullopt; }

std::optional<FontChoice> HeadlessUi::chooseFont(const FontChoice&) {
    if (sessionEnding_) return std::nullopt;
    // With no queued answer, the font dialog chooses nothing.
    if (fontAnswers.empty()) return std::nullopt;
    auto answer = fontAnswers.front();
    fontAnswers.pop_front();
    return answer;
}

void HeadlessUi::post(std::function<void()> work) {
    std::lock_guard lock(postMutex_);
    // After stopPosting, new work is dropped without running.
    if (posting_) posted_.push_back(std::move(work));
}

void HeadlessUi::stopPosting() {
    std::lock_guard lock(postMutex_);
    posting_ = false;
    // Work already waiting is discarded too, not run.
    posted_.clear();
}

int HeadlessUi::runPosted() {
    const EventScope event(*this);
    int ran = 0;
    // Work is taken one item at a time under the lock and run outside it, so running work may post
    // more, which this same call then runs. Returns how many items ran.
    for (;;) {
        std::function<void()> work;
        {
            std::lock_guard lock(postMutex_);
            if (posted_.empty()) return ran;
            work = std::move(posted_.front());
            posted_.pop_front();
        }
        work();
        ++ran;
    }
}

void HeadlessUi::endSession(std::function<void()> end) {
    // Boxes here are answered as they are asked, so none is open now.
    sessionEnding_ = true;
    sessionEnd_ = std::move(end);
    // Runs the end now if no event is in progress; otherwise the outermost EventScope runs it as
    // that event ends.
    runSessionEndIfIdle();
}

void HeadlessUi::quit(int code) {
    // Only records the request; run checks it before each batch of posted work.
    quitRequested = true;
    exitCode = code;
}

int HeadlessUi::run() {
    // Runs posted work until a batch runs nothing or quit has been called. A quit inside a batch
    // still lets that batch finish.
    while (!quitRequested && runPosted() > 0) {
    }
    return exitCode;
}

}  // namespace trelvix::ui
