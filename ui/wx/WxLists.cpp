// Combo boxes, list boxes, status bars and scroll bars, and the items and
// current item of every kind that has them.
#include <algorithm>
#include <vector>

#include <wx/bookctrl.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/scrolbar.h>
#include <wx/statusbr.h>
#include <wx/treectrl.h>

#include "ui/wx/WxNatives.h"
#include "ui/wx/WxText.h"
#include "ui/wx/WxTyping.h"
#include "ui/wx/WxWindow.h"

namespace trelvix::ui {

namespace {

// For the layout's stored items and for those handed in.
template <class Text>
wxArrayString WxList(const std::vector<Text>& items) {
    wxArrayString out;
    out.reserve(items.size());
    for (const Text& item : items) out.push_back(ToWx(item));
    return out;
}

std::vector<GbkText> GbkList(const wxArrayString& items) {
    std::vector<GbkText> out;
    out.reserve(items.size());
    for (const wxString& item : items) out.push_back(FromWx(item));
    return out;
}

}  // namespace

// Builds one of two toolkit classes chosen by spec.editable: a wxChoice when not editable, a
// wxComboBox otherwise. items, setItems and setCurrentItem cast c.native back using the same flag,
// so the flag has to keep the value it had here.
wxWindow* WxWindow::makeCombo(WxControl& c, wxWindow* parent) {
    // The handlers capture the name, not c, and look the record up again through at(name) each
    // time they fire.
    const std::string name = c.spec.name;
    if (!c.spec.editable) {
        // A drop-down list always shows one of its items.
        auto* ch = new wxChoice(parent, wxID_ANY, PointOf(c.rect), SizeOf(c.rect), WxList(c.items));
        // An out-of-range current, such as -1 for none or 5 with three items, leaves the choice
        // with no selection rather than passing a bad index to the toolkit.
        if (c.current >= 0 && c.current < static_cast<int>(c.items.size())) ch->SetSelection(c.current);
        bind(ch, wxEVT_CHOICE, [this, name, ch](wxCommandEvent& e) {
            // Command events travel up to parent windows, so an event for which OwnEvent fails is
            // dropped first. While quiet_ is set, the handler returns without delivering anything.
            if (!OwnEvent(e, ch) || quiet_) return;
            WxControl& self = at(name);
            // The record's current and text are updated before deliver, so a handler that reads
            // currentItem during ItemChosen sees the new choice.
            self.current = e.GetSelection();
            self.text = FromWx(ch->GetStringSelection());
            deliver(name, Event::ItemChosen, EventArgs::Index(self.current), true);
        });
        bindFocusAndKeys(ch, name);
        return ch;
    }
    // wxCB_DROPDOWN gives an editable field above the list; the starting text is set below rather
    // than in the constructor.
    auto* cb = new wxComboBox(parent, wxID_ANY, wxEmptyString, PointOf(c.rect), SizeOf(c.rect), WxList(c.items),
                              wxCB_DROPDOWN);
    {
        // ChangeValue sends no text event of its own, and the Quiet scope also covers the text
        // handler bound below.
        Quiet q(*this);
        cb->ChangeValue(ToWx(c.text));
    }
    // accepted is the baseline text passed to AdmitUserEdit on every later user edit.
    c.accepted = cb->GetValue();
    bind(cb, wxEVT_COMBOBOX, [this, name, cb](wxCommandEvent& e) {
        if (!OwnEvent(e, cb) || quiet_) return;
        WxControl& self = at(name);
        // Only the index is recorded here; for the editable box, current is also recomputed from
        // the shown text on each text event.
        self.current = e.GetSelection();
        deliver(name, Event::ItemChosen, EventArgs::Index(self.current), true);
    });
    bind(cb, wxEVT_TEXT, [this, name, cb](wxCommandEvent& e) {
        if (!OwnEvent(e, cb) || quiet_) return;
        WxControl& self = at(name);
        // Its box is a single-line box: a pasted line end goes no further.
        AdmitUserEdit(*cb, self.accepted, false, 0, false);
        // Typing an item's text makes it the current one, as the list shows.
        self.current = self.itemIndex(FromWx(cb->GetValue()));
        deliver(name, Event::Change, {}, true);
    });
    bindFocusAndKeys(cb, name);
    return cb;
}

// A single-selection list box. Its handlers and currentItem both read the selection from the
// toolkit, not from c.current.
wxWindow* WxWindow::makeList(WxControl& c, wxWindow* parent) {
    auto* l = new wxListBox(parent, wxID_ANY, PointOf(c.rect), SizeOf(c.rect), WxList(c.items), wxLB_SINGLE);
    if (c.current >= 0 && c.current < static_cast<int>(c.items.size())) l->SetSelection(c.current);
    const std::string name = c.spec.name;
    bind(l, wxEVT_LISTBOX, [this, name, l](wxCommandEvent& e) {
        if (!OwnEvent(e, l) || quiet_) return;
        deliver(name, Event::ItemChosen, EventArgs::Index(l->GetSelection()), true);
    });
    bind(l, wxEVT_LISTBOX_DCLICK, [this, name, l](wxCommandEvent& e) {
        // Unlike the selection handler, this one does not test quiet_, so a double click is
        // delivered even while quiet_ is set.
        if (!OwnEvent(e, l)) return;
        deliver(name, Event::DoubleClick, EventArgs::Index(l->GetSelection()), true);
    });
    bindFocusAndKeys(l, name);
    return l;
}

// The bar is sized explicitly from c.rect. c.native is set before showStatus, which reaches the
// bar through the record rather than through s.
wxWindow* WxWindow::makeStatus(WxControl& c, wxWindow* parent) {
    auto* s = new wxStatusBar(parent, wxID_ANY, wxSTB_SHOW_TIPS | wxSTB_ELLIPSIZE_END | wxFULL_REPAINT_ON_RESIZE);
    s->SetSize(c.rect.x, c.rect.y, c.rect.w, c.rect.h);
    c.native = s;
    showStatus(c);
    return s;
}

void WxWindow::showStatus(WxControl& c) {
    auto* s = As<wxStatusBar>(c);
    // At least one field always exists. For example, zero items gives n = 1, so a single empty
    // field is shown.
    const int n = std::max<int>(1, static_cast<int>(c.items.size()));
    // A width of -1 is the toolkit's variable width, so all such fields share the spare space
    // equally.
    std::vector<int> widths(n, -1);
    // Fixed widths apply only when there is exactly one width per item. With 3 items and 2 widths,
    // every field stays -1.
    if (c.spec.columnWidths.size() == c.items.size())
        for (int i = 0; i < static_cast<int>(c.items.size()); ++i) widths[i] = c.spec.columnWidths[i];
    s->SetFieldsCount(n, widths.data());
    // A field past the item count can only occur in the n = 1 empty case, and it gets an empty
    // text.
    for (int i = 0; i < n; ++i)
        s->SetStatusText(i < static_cast<int>(c.items.size()) ? ToWx(c.items[i]) : wxString(), i);
}

wxWindow* WxWindow::makeScroll(WxControl& c, wxWindow* parent) {
    auto* s = new wxScrollBar(parent, wxID_ANY, PointOf(c.rect), SizeOf(c.rect), wxSB_HORIZONTAL);
    // The range counts both ends: minimum 0 and maximum 100 give 101 positions. A maximum below
    // the minimum still yields 1.
    const int range = std::max(1, c.spec.maximum - c.spec.minimum + 1);
    // A negative current means none, so the bar starts at minimum. The inner max keeps clamp's
    // bounds ordered when maximum < minimum, which std::clamp requires.
    const int start = std::clamp(c.current < 0 ? c.spec.minimum : c.current, c.spec.minimum,
                                 std::max(c.spec.minimum, c.spec.maximum));
    // The toolkit's thumb counts from 0: with minimum 10 and start 15, the thumb sits at 5. A
    // thumb size of 1 leaves every one of the range positions reachable.
    s->SetScrollbar(start - c.spec.minimum, 1, range, kScrollBarPage);
    // A bar that is the only way to a value must be reachable by the
    // keyboard: the toolkit's bar takes no focus by itself, and its keys
    // are the window's own (keyUsedHere).
    s->SetCanFocus(true);
    // lastScroll starts at the shown value, so reportScroll stays silent until the position really
    // moves.
    c.lastScroll = start;
    const std::string name = c.spec.name;
    auto onScroll = [this, name, s](wxScrollEvent& e) {
        e.Skip();
        WxControl& self = at(name);
        // The thumb is shifted back up by minimum, so scripts see the same scale that
        // setCurrentItem takes.
        reportScroll(self, self.spec.minimum + s->GetThumbPosition());
    };
    // All scroll kinds share one handler. One drag can raise several of them (track, release,
    // changed), and reportScroll's lastScroll test drops the repeats.
    for (const wxEventTypeTag<wxScrollEvent>& type :
         {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP,
          wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED})
        bind(s, type, onScroll);
    bindFocusAndKeys(s, name);
    return s;
}

std::vector<GbkText> WxWindow::items(const std::string& control) const {
    const WxControl& c = at(control, Property::Items, __func__);
    switch (c.spec.kind) {
        case Kind::Combo:
            // The editable flag picks the class that makeCombo created.
            return c.spec.editable ? GbkList(As<wxComboBox>(c)->GetStrings()) : GbkList(As<wxChoice>(c)->GetStrings());
        case Kind::ListBox: return GbkList(As<wxListBox>(c)->GetStrings());
        case Kind::Tab:
        case Kind::PageControl: {
            std::vector<GbkText> out;
            auto* b = As<wxBookCtrlBase>(c);
            for (std::size_t i = 0; i < b->GetPageCount(); ++i) out.push_back(FromWx(b->GetPageText(i)));
            // A page control shows no captions; its pages keep the layout's.
            if (c.spec.kind == Kind::PageControl) return AsTexts(c.items);
            return out;
        }
        // Other kinds, such as the status bar, answer from the stored items that setItems replaces
        // through takeItems.
        default: return AsTexts(c.items);
    }
}

void WxWindow::setItems(const std::string& control, const std::vector<GbkText>& list) {
    WxControl& c = at(control, Property::Items, __func__);
    // The record is updated first for every kind, so showStatus and the kinds answered from
    // c.items see the new list.
    c.takeItems(list);
    const int n = static_cast<int>(list.size());
    // For the whole switch, the handlers that test quiet_ stay silent, so replacing items raises
    // no choice or change event.
    Quiet q(*this);
    switch (c.spec.kind) {
        case Kind::Combo:
            if (!c.spec.editable) {
                auto* ch = As<wxChoice>(c);
                ch->Set(WxList(list));
                // A non-empty new list always starts with its first entry selected.
                if (!list.empty()) ch->SetSelection(0);
            } else {
                auto* cb = As<wxComboBox>(c);
                // The typed text is read before Set and written back after it, so the edit field
                // keeps what the user typed.
                const wxString typed = cb->GetValue();
                cb->Set(WxList(list));
                cb->ChangeValue(typed);
            }
            break;
        case Kind::ListBox: {
            auto* l = As<wxListBox>(c);
            // The old selection survives only while its index is in range: selection 4 with a new
            // 3-item list leaves nothing selected.
            const int keep = l->GetSelection();
            l->Set(WxList(list));
            if (keep >= 0 && keep < n) l->SetSelection(keep);
            break;
        }
        case Kind::Tab: {
            auto* b = As<wxBookCtrlBase>(c);
            // Tab captions are renamed in place, never added or removed. Items past the page count
            // are ignored, and pages past the list keep their captions.
            for (int i = 0; i < n && i < static_cast<int>(b->GetPageCount()); ++i) b->SetPageText(i, ToWx(list[i]));
            break;
        }
        case Kind::StatusBar: showStatus(c); break;
        default: break;
    }
}

// Kinds with a native selection are read from the toolkit. The rest, the combo among them, answer
// from c.current as the handlers and setCurrentItem keep it.
int WxWindow::currentItem(const std::string& control) const {
    const WxControl& c = at(control, Property::Current, __func__);
    switch (c.spec.kind) {
        case Kind::ListBox: return As<wxListBox>(c)->GetSelection();
        case Kind::Tab:
        case Kind::PageControl: return As<wxBookCtrlBase>(c)->GetSelection();
        case Kind::Tree: {
            auto* t = As<wxTreeCtrl>(c);
            return treeIndexOf(c, t->GetSelection());
        }
        case Kind::ReportList: return reportSelection(c);
        // Shifting back by minimum undoes the offset applied in makeScroll.
        case Kind::HScroll: return c.spec.minimum + As<wxScrollBar>(c)->GetThumbPosition();
        default: return c.current;
    }
}

void WxWindow::setCurrentItem(const std::string& control, int index) {
    WxControl& c = at(control, Property::Current, __func__);
    Quiet q(*this);
    switch (c.spec.kind) {
        case Kind::Combo: {
            // Any index outside the item list, negative or too large, means no current item (-1).
            const bool valid = index >= 0 && index < static_cast<int>(c.items.size());
            c.current = valid ? index : -1;
            if (!c.spec.editable) {
                // When the index is invalid the choice is cleared with wxNOT_FOUND, while c.text
                // keeps its last value.
                As<wxChoice>(c)->SetSelection(valid ? index : wxNOT_FOUND);
                if (valid) c.text = c.items[index];
            } else if (valid) {
                As<wxComboBox>(c)->SetSelection(index);
                // accepted follows the chosen item's text, so the next user edit is compared
                // against it.
                c.accepted = As<wxComboBox>(c)->GetValue();
            }
            return;
        }
        case Kind::ListBox: {
            auto* l = As<wxListBox>(c);
            const bool valid = index >= 0 && index < static_cast<int>(l->GetCount());
            if (valid) l->SetSelection(index);
            else l->SetSelection(wxNOT_FOUND);
            return;
        }
        case Kind::Tab:
        case Kind::PageControl: {
            auto* b = As<wxBookCtrlBase>(c);
            if (index >= 0 && index < static_cast<int>(b->GetPageCount())) {
                // The page is built before it is shown, and current is recorded only for an index
                // in range; any other index changes nothing.
                buildPageAt(control, index);
                ShowPageFromCode(*b, index);
                c.current = index;
            }
            return;
        }
        case Kind::Tree: {
            auto* t = As<wxTreeCtrl>(c);
            const bool valid = index >= 0 && index < static_cast<int>(c.treeIds.size());
            c.current = valid ? index : -1;
            if (valid) {
                // Tree indices map to item ids through treeIds. EnsureVisible expands the parents
                // and scrolls the item into view.
                t->SelectItem(c.treeIds[index]);
                t->EnsureVisible(c.treeIds[index]);
            } else {
                t->UnselectAll();
            }
            return;
        }
        case Kind::ReportList: {
            auto* l = As<wxListCtrl>(c);
            // Every selected row is cleared first, so at most the requested row stays selected. An
            // out-of-range index leaves no row selected.
            for (long r = l->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); r != -1;
                 r = l->GetNextItem(r, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
                l->SetItemState(r, 0, wxLIST_STATE_SELECTED);
            if (index >= 0 && index < l->GetItemCount()) {
                l->SetItemState(index, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
                l->EnsureVisible(index);
            }
            return;
        }
        case Kind::HScroll: {
            // Values are clamped, not rejected: with range 0 to 100, 250 becomes 100. Setting
            // lastScroll keeps reportScroll from reporting this move made by code.
            const int pos = std::clamp(index, c.spec.minimum, std::max(c.spec.minimum, c.spec.maximum));
            As<wxScrollBar>(c)->SetThumbPosition(pos - c.spec.minimum);
            c.lastScroll = pos;
            return;
        }
        default: c.current = (index >= 0 && index < static_cast<int>(c.items.size())) ? index : -1; return;
    }
}

}  // namespace trelvix::ui
