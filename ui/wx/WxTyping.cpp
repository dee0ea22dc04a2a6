/*
 * Judges a text control's change after it has happened. The old and new text are compared to find
 * the inserted middle, which is filtered by the shared typing rules. The control is rewritten only
 * when filtering changed that middle. The caller's accepted text is then refreshed from the
 * controls, so it must hold the text from before each edit.
 */
#include "ui/wx/WxTyping.h"

#include <algorithm>

#include <wx/textctrl.h>

#include "ui/EditBoxes.h"
#include "ui/wx/WxText.h"

namespace trelvix::ui {
namespace {

wxString Admit(const wxString& typed, bool digitsOnly, long long room, bool multiline = false) {
    return ToWx(AdmitTyped(FromWx(typed), digitsOnly, room, multiline));
}

wxString FieldAtMost255(const wxString& digits) { return ToWx(AtMost255(FromWx(digits))); }

// ChangeValue sends no text-change event, so the rewrite does not re-enter the handler; the caret
// is clamped to the new length.
void Show(wxTextEntry& box, const wxString& text, long caret) {
    if (box.GetValue() == text) return;
    box.ChangeValue(text);
    box.SetInsertionPoint(std::min<long>(caret, static_cast<long>(text.length())));
}

}  // namespace

InsertedText WhatTheEditInserted(const wxString& before, const wxString& after) {
    std::size_t head = 0;
    while (head < before.length() && head < after.length() && before[head] == after[head]) ++head;
    std::size_t tail = 0;
    // The kept end is counted only within what the kept start left over. For "abc" becoming
    // "abXc", head is 2, tail is 1 and the inserted text is "X".
    while (tail < before.length() - head && tail < after.length() - head &&
           before[before.length() - 1 - tail] == after[after.length() - 1 - tail])
        ++tail;
    return {after.Left(head), after.Mid(head, after.length() - head - tail), after.Right(tail)};
}

bool AdmitUserEdit(wxTextEntry& box, wxString& accepted, bool digitsOnly, int maxLength, bool multiline) {
    const InsertedText edit = WhatTheEditInserted(accepted, box.GetValue());
    const long long kept = static_cast<long long>(edit.head.length() + edit.tail.length());
    // With maxLength 5 and four characters kept, room is 1; -1 is passed when maxLength is not
    // positive.
    const long long room = maxLength > 0 ? std::max(0LL, maxLength - kept) : -1;
    const wxString admitted = Admit(edit.inserted, digitsOnly, room, multiline);
    if (admitted != edit.inserted)
        Show(box, edit.head + admitted + edit.tail, static_cast<long>(edit.head.length() + admitted.length()));
    const bool changed = box.GetValue() != accepted;
    accepted = box.GetValue();
    return changed;
}

bool AdmitAddressEdit(const std::array<wxTextCtrl*, 4>& fields, std::array<wxString, 4>& accepted, int field) {
    wxTextCtrl& box = *fields[field];
    const InsertedText edit = WhatTheEditInserted(accepted[field], box.GetValue());
    if (edit.inserted.Contains(".")) {
        // A dotted address: its first part replaces this field, the others the fields after it.
        const wxArrayString parts = wxSplit(edit.inserted, '.', '\0');
        for (std::size_t i = 0; i < parts.size() && field + i < fields.size(); ++i) {
            wxTextCtrl& target = *fields[field + i];
            const wxString value = ToWx(PastedAddressPart(FromWx(parts[i])));
            Show(target, value, static_cast<long>(value.length()));
        }
    } else {
        const long long kept = static_cast<long long>(edit.head.length() + edit.tail.length());
        const wxString admitted = Admit(edit.inserted, true, std::max(0LL, kAddressFieldDigits - kept));
        Show(box, FieldAtMost255(edit.head + admitted + edit.tail),
             static_cast<long>(edit.head.length() + admitted.length()));
    }
    bool changed = false;
    // Every field is compared and recorded, because a paste can change several.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (!fields[i]) continue;
        changed = changed || fields[i]->GetValue() != accepted[i];
        accepted[i] = fields[i]->GetValue();
    }
    return changed;
}

}  // namespace trelvix::ui
