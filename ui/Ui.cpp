/*
 * Out-of-line parts of the window interface: the refusing answer of a message box, the default box
 * title, and the file dialog wrapper. The wrapper remembers the last chosen file's folder across
 * every dialog this Ui opens.
 */
#include "ui/Ui.h"

#include <system_error>

#include "common/platform/Paths.h"

namespace trelvix::ui {

int mb::RefusingAnswer(int flags) {
    // Only the low four bits, the button set, are looked at; OkCancel and any other value answer
    // Cancel.
    switch (flags & 0x0F) {
        case YesNo: return IdNo;
        case Ok: return IdOk;
        default: return IdCancel;
    }
}

const Gbk& DefaultMessageTitle() {
    static const Gbk title = "信息：";
    return title;
}

std::optional<std::filesystem::path> Ui::fileDialog(FileDialogRequest request) {
    std::error_code ec;
    // A folder removed since then is no place to open in.
    const bool lastIsThere = !lastFileFolder_.empty() && std::filesystem::is_directory(lastFileFolder_, ec);
    request.initialDir = lastIsThere ? lastFileFolder_ : HomeDirectory();
    auto chosen = showFileDialog(request);
    // A chosen path without a parent folder leaves the remembered folder unchanged.
    if (chosen && chosen->has_parent_path()) lastFileFolder_ = chosen->parent_path();
    return chosen;
}

}  // namespace trelvix::ui
