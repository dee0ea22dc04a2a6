/*
 * Shared rules for every window's edit boxes: counting lines, selecting all on Ctrl+A, filtering
 * what a user types, deciding what Tab does in a code box, and the field rules of an address box.
 * The functions keep no state. A caller, such as a window realisation, passes in the box's text,
 * spec, caret or key and acts on the answer.
 */
#include "ui/EditBoxes.h"

#include <algorithm>
#include <cstdint>

namespace trelvix {

int EditorLineCount(const Gbk& text) {
    int lines = 1;
    // Only CR LF pairs count, so a lone LF starts no line and empty text still has one line.
    // Searching on from at + 2 keeps "\r\n\r\n" as two breaks, which gives three lines.
    for (std::size_t at = text.find("\r\n"); at != Gbk::npos; at = text.find("\r\n", at + 2)) ++lines;
    return lines;
}

void SelectAllText(ui::Window& window, const std::string& box, bool clear) {
    if (clear) window.setSelection(box, 0, 0);
    else window.setSelection(box, 0, -1);
}

void SelectAllOnCtrlA(ui::Window& window, const std::string& box, const ui::EventArgs& key) {
    constexpr int kKeyA = 65;
    if (key.key == kKeyA && key.modifiers == ui::mod::Ctrl) SelectAllText(window, box, false);
}

// Walks the typed text one character at a time, stepping by CharLength, so a character that spans
// several bytes is kept or dropped whole. room counts kept characters down and the loop stops at
// 0, while a negative room never reaches 0 and so sets no limit. Example: "a1b2" with digitsOnly
// and room 1 keeps "1".
Gbk AdmitTyped(std::string_view typed, bool digitsOnly, long long room, bool multiline) {
    Gbk kept;
    for (std::size_t at = 0; at < typed.size() && room != 0;) {
        const char c = typed[at];
        if (!multiline && (c == '\r' || c == '\n')) break;
        const std::size_t length = CharLength(typed, at);
        const bool digit = length == 1 && typed[at] >= '0' && typed[at] <= '9';
        if (digit || !digitsOnly) {
            kept.append(typed.substr(at, length));
            if (room > 0) --room;
        }
        at += length;
    }
    return kept;
}

namespace {

constexpr std::int64_t kAddressFieldMaximum = 255;

struct TabRule {
    int modifiers;
    TabKey effect;
};

constexpr TabRule kTabInCodeBox[] = {
    {0, TabKey::MovesOn},
    {ui::mod::Shift, TabKey::MovesBack},
    {ui::mod::Ctrl, TabKey::TypesTab},
};

}  // namespace

TabKey WhatTabDoes(const ui::ControlSpec& control, int modifiers) {
    // A code box that keeps Tab, and every other kind, leaves Tab to its own handling. The
    // modifiers must match a rule exactly, so Ctrl+Shift+Tab also falls through to Own.
    if (control.kind != ui::Kind::CodeBox || control.wantsTab) return TabKey::Own;
    for (const TabRule& rule : kTabInCodeBox)
        if (rule.modifiers == modifiers) return rule.effect;
    return TabKey::Own;
}

bool FilledFieldMovesOn(int field, std::size_t length, long caret) {
    // Example: field 1 holding "192" with the caret at 3 moves on. The last field, 3, never does,
    // as no field follows it.
    return field < kLastAddressField && length == static_cast<std::size_t>(kAddressFieldDigits) &&
           caret == static_cast<long>(kAddressFieldDigits);
}

bool DotMovesOn(int field, bool holdsDigits, bool selected) {
    return field < kLastAddressField && holdsDigits && !selected;
}

Gbk AtMost255(std::string_view digits) {
    // The value is compared as a number, so "300" becomes "255" while "007" keeps its leading
    // zeros. Empty text stays empty.
    if (!digits.empty() && ToInt64(digits) > kAddressFieldMaximum) return std::to_string(kAddressFieldMaximum);
    return Gbk(digits);
}

Gbk PastedAddressPart(std::string_view part) {
    // find_first_not_of gives npos for an all-blank part, and min turns that into the size, which
    // leaves an empty field. Example: " 192abc" yields "192", and "1234" stops after three digits
    // at "123".
    const std::size_t start = std::min(part.find_first_not_of(" \t"), part.size());
    std::size_t end = start;
    while (end < part.size() && end - start < kAddressFieldDigits && part[end] >= '0' && part[end] <= '9') ++end;
    return AtMost255(part.substr(start, end - start));
}

}  // namespace trelvix
