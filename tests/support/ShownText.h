#pragma once
// What a caption looks like to the person at the screen, read from the
// desktop's own widgets (GTK) rather than from the toolkit's copy of it: a
// mark the desktop reads as a keyboard mnemonic is gone, as on the screen.
#include <cstddef>
#include <optional>
#include <string>

class wxBookCtrlBase;
class wxWindow;

namespace trelvix::test {

// The text (UTF-8) of a button, check box, radio button, link, group box
// (the frame's caption, also through the panel that holds it) or label; a
// label the toolkit draws itself gives the text it draws. Nothing when the
// control shows no text the desktop can tell.
std::optional<std::string> ShownCaption(wxWindow& native);

// The caption on a tab of a notebook.
std::optional<std::string> ShownPageCaption(wxBookCtrlBase& book, std::size_t page);

}  // namespace trelvix::test
