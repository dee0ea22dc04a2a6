#pragma once
// What every window's edit and code boxes do alike: counting their lines,
// selecting their whole text on Ctrl+A, and what they take of a user's typing.
#include <string>
#include <string_view>

#include "common/text/Gbk.h"
#include "ui/Window.h"

namespace trelvix {

// Logical lines of a box's text: one more than its CR LF count.
int EditorLineCount(const Gbk& text);

// Selects an edit box's whole text, or with `clear` puts the caret at its start.
void SelectAllText(ui::Window& window, const std::string& box, bool clear = false);
// Ctrl+A, with no Shift or Alt, selects the box's whole text; the key goes on.
void SelectAllOnCtrlA(ui::Window& window, const std::string& box, const ui::EventArgs& key);

// What a box takes of text a user typed or pasted into it (never of text the
// program writes): a digits-only box keeps the digits, and a box with a
// greatest length keeps no more than `room` characters (negative: no limit).
// A single-line box keeps what comes before the first line end, as the
// desktop's single-line edit control does: a value never carries a line break
// into a script line.
Gbk AdmitTyped(std::string_view typed, bool digitsOnly, long long room, bool multiline);

// What the Tab key does in a control, beyond the control's own handling.
enum class TabKey {
    Own,        // the control's own: a code box that keeps Tab types it, other controls move on
    MovesOn,    // the focus goes to the next control
    MovesBack,  // the focus goes to the previous control
    TypesTab,   // a tab character replaces the selection
};
// A code box that does not keep Tab (`ControlSpec::wantsTab`) is left with
// Tab and Shift+Tab, as a dialog's multi-line box is: a generated script must
// not take tab characters from a user walking through the window's fields.
// Ctrl+Tab types the tab there.
TabKey WhatTabDoes(const ui::ControlSpec& control, int modifiers);

// An address box: four fields of at most three digits.
inline constexpr int kAddressFieldDigits = 3;
inline constexpr int kLastAddressField = 3;
// A field filled with three digits, the caret after them, moves on to the
// next field by itself.
bool FilledFieldMovesOn(int field, std::size_t length, long caret);
// A dot moves on to the next field only from a field that holds digits, none
// of them selected: a dot typed right after the box moved on by itself is
// taken silently, so typing 114.114.114.114 fills the four fields in turn.
bool DotMovesOn(int field, bool holdsDigits, bool selected);
// A field's digits, saying no more than 255.
Gbk AtMost255(std::string_view digits);
// What a field takes of one part of a dotted address pasted into the box: the
// digits the part starts with (blanks before them skipped), at most three,
// saying no more than 255. What follows them is no part of the address: a
// pasted 192.168.1.1/24 or 10.0.0.7:8080 ends its last field at 1 or 7.
Gbk PastedAddressPart(std::string_view part);

}  // namespace trelvix
