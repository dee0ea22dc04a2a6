/*
 * Translates between the program's message-box flags, dialog answers and key codes and their
 * wxWidgets equivalents. MessageBoxStyle turns the button, icon and default-button bits into a wx
 * dialog style, and MessageBoxAnswer maps the dialog's result back. WindowsKeyCode maps wx key
 * codes to Windows virtual-key numbers, and KeyModifiers packs the modifier state into mod:: bits.
 */
#include "ui/wx/WxMapping.h"

#include <wx/defs.h>

#include "ui/Ui.h"

namespace trelvix::ui {

namespace {

// The low four bits select the button set and the next four the icon; bit 0x100 asks for the
// second button as default.
constexpr int kButtonMask = 0x0F, kIconMask = 0xF0, kDefaultSecond = 0x100;
// Button-set codes without an mb:: name, compared against the button bits in MessageBoxStyle.
constexpr int kAbortRetryIgnore = 2, kYesNoCancel = 3, kRetryCancel = 5;

struct IconStyle {
    int icon;
    long style;
};

// An icon code is compared whole against the icon bits, so a code that is not listed gives no
// icon.
constexpr IconStyle kIcons[] = {
    {mb::IconError, wxICON_ERROR},
    {mb::IconQuestion, wxICON_QUESTION},
    {mb::IconExclamation, wxICON_EXCLAMATION},
    {mb::IconInformation, wxICON_INFORMATION},
};

struct KeyPair {
    int wx;
    int windows;
};

// Keys whose codes differ; letters, digits, space, return, escape, tab and
// backspace share their values.
constexpr KeyPair kKeys[] = {
    // clang-format off
    {WXK_DELETE, 46},       {WXK_INSERT, 45},      {WXK_LEFT, 37},        {WXK_UP, 38},
    {WXK_RIGHT, 39},        {WXK_DOWN, 40},        {WXK_HOME, 36},        {WXK_END, 35},
    {WXK_PAGEUP, 33},       {WXK_PAGEDOWN, 34},    {WXK_SHIFT, 16},       {WXK_CONTROL, 17},
    {WXK_ALT, 18},          {WXK_PAUSE, 19},       {WXK_CAPITAL, 20},     {WXK_NUMLOCK, 144},
    {WXK_SCROLL, 145},      {WXK_NUMPAD_ENTER, 13}, {WXK_MULTIPLY, 106},  {WXK_ADD, 107},
    {WXK_SUBTRACT, 109},    {WXK_DECIMAL, 110},    {WXK_DIVIDE, 111},     {WXK_NUMPAD_MULTIPLY, 106},
    {WXK_NUMPAD_ADD, 107},  {WXK_NUMPAD_SUBTRACT, 109}, {WXK_NUMPAD_DECIMAL, 110}, {WXK_NUMPAD_DIVIDE, 111},
    {WXK_NUMPAD_DELETE, 46}, {WXK_NUMPAD_INSERT, 45}, {WXK_NUMPAD_LEFT, 37}, {WXK_NUMPAD_UP, 38},
    {WXK_NUMPAD_RIGHT, 39}, {WXK_NUMPAD_DOWN, 40}, {WXK_NUMPAD_HOME, 36},  {WXK_NUMPAD_END, 35},
    {WXK_NUMPAD_PAGEUP, 33}, {WXK_NUMPAD_PAGEDOWN, 34},
    {';', 186}, {'=', 187}, {',', 188}, {'-', 189}, {'.', 190}, {'/', 191}, {'`', 192},
    {'[', 219}, {'\\', 220}, {']', 221}, {'\'', 222},
    // clang-format on
};

}  // namespace

long MessageBoxStyle(int flags) {
    long style = wxCENTRE;
    // Button sets with no wx counterpart (kRetryCancel, kAbortRetryIgnore) fall back to OK and
    // Cancel; unknown codes get OK alone.
    switch (flags & kButtonMask) {
        case mb::OkCancel: style |= wxOK | wxCANCEL; break;
        case mb::YesNo: style |= wxYES_NO; break;
        case kYesNoCancel: style |= wxYES_NO | wxCANCEL; break;
        case kRetryCancel:
        case kAbortRetryIgnore: style |= wxOK | wxCANCEL; break;
        default: style |= wxOK; break;
    }
    long icon = wxICON_NONE;
    for (const IconStyle& i : kIcons)
        if ((flags & kIconMask) == i.icon) icon = i.style;
    style |= icon;
    // The second button is No when the style has Yes/No and Cancel otherwise: kYesNoCancel with
    // the bit gives wxNO_DEFAULT.
    if (flags & kDefaultSecond) style |= (style & wxYES_NO) ? wxNO_DEFAULT : wxCANCEL_DEFAULT;
    return style;
}

int MessageBoxAnswer(int wxResult, int flags) {
    switch (wxResult) {
        case wxID_YES: return mb::IdYes;
        case wxID_NO: return mb::IdNo;
        case wxID_OK: return mb::IdOk;
        // Cancel, closing the box and any other result all become whatever mb::RefusingAnswer
        // picks for these flags.
        default: return mb::RefusingAnswer(flags);
    }
}

int WindowsKeyCode(int key) {
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return key;
    // Lower-case letters map to their upper-case code: 'q' gives 'Q'.
    if (key >= 'a' && key <= 'z') return key - 'a' + 'A';
    if (key == WXK_BACK || key == WXK_TAB || key == WXK_RETURN || key == WXK_ESCAPE || key == WXK_SPACE) return key;
    // The wx function keys run in one block, so F1 maps to 112 and F5 to 116.
    if (key >= WXK_F1 && key <= WXK_F24) return 112 + (key - WXK_F1);
    if (key >= WXK_NUMPAD0 && key <= WXK_NUMPAD9) return 96 + (key - WXK_NUMPAD0);
    for (const KeyPair& k : kKeys)
        if (k.wx == key) return k.windows;
    // 0 means the key has no mapping.
    return 0;
}

int KeyModifiers(bool shift, bool ctrl, bool alt) {
    return (shift ? mod::Shift : 0) | (ctrl ? mod::Ctrl : 0) | (alt ? mod::Alt : 0);
}

}  // namespace trelvix::ui
