// The toolkit on a desktop whose language uses the GBK code page (zh_CN.GBK):
// file names still cross the toolkit as the UTF-8 the files on disk and the
// program spell them in. The locale is compiled into a temporary folder, and
// the process starts the toolkit under it, so these checks have a test program
// of their own.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <wx/dnd.h>
#include <wx/string.h>

#include "DesktopTest.h"
#include "TestSupport.h"
#include "ui/Layout.h"
#include "ui/wx/WxWindow.h"

namespace trelvix::ui {
namespace {

namespace fs = std::filesystem;

constexpr const char* kGbkDesktop = "zh_CN.GBK";

// The compiled locale's folder; empty when the locale could not be made.
fs::path& LocaleFolder() {
    static fs::path folder;
    return folder;
}

// The code page of the desktop's language, as a program started now finds it
// (asked of a child: the C library keeps a little of a locale loaded from
// LOCPATH for good, which the leak check would count against this test).
std::string DesktopCodePage() {
    FILE* charmap = popen("locale charmap 2>/dev/null", "r");
    if (!charmap) return {};
    char line[64] = {};
    const bool read = fgets(line, sizeof line, charmap) != nullptr;
    pclose(charmap);
    std::string codePage = read ? line : "";
    while (!codePage.empty() && (codePage.back() == '\n' || codePage.back() == '\r')) codePage.pop_back();
    return codePage;
}

class GbkDesktop : public test::DesktopTest {
protected:
    static void SetUpTestSuite() {
        char pattern[] = "/tmp/trelvix-gbk-locale-XXXXXX";
        if (!mkdtemp(pattern)) return;
        const fs::path folder = pattern;
        const std::string make =
            "localedef -i zh_CN -f GBK '" + (folder / kGbkDesktop).string() + "' > /dev/null 2>&1";
        if (std::system(make.c_str()) != 0 || !fs::exists(folder / kGbkDesktop)) {
            fs::remove_all(folder);
            return;
        }
        LocaleFolder() = folder;
        setenv("LOCPATH", folder.c_str(), 1);
        setenv("LC_ALL", kGbkDesktop, 1);
        setenv("LANG", kGbkDesktop, 1);
        unsetenv("G_FILENAME_ENCODING");
        unsetenv("G_BROKEN_FILENAMES");
    }
    static void TearDownTestSuite() {
        if (!LocaleFolder().empty()) fs::remove_all(LocaleFolder());
    }
    void SetUpOnDesktop() override {
        TRELVIX_NEED(!LocaleFolder().empty(), std::string("locale ") + kGbkDesktop + " (localedef and zh_CN's data)");
        TRELVIX_NEED(DesktopCodePage() == "GBK", std::string("desktop in ") + kGbkDesktop);
    }
};

TEST_F(GbkDesktop, DroppedFileNamesArriveAsTheFilesOnDiskSpellThem) {
    Window& w = wx_->createWindow(
        ParseLayout(R"({"name": "窗口", "title": "窗口", "w": 300, "h": 200, "controls": [
          {"kind": "code", "name": "编辑框_代码", "rect": [5, 5, 280, 150]}]})"),
        nullptr, {});
    w.show();
    std::vector<fs::path> dropped;
    w.on(test::G("编辑框_代码"), Event::FilesDropped, [&dropped](const EventArgs& a) { dropped = a.files; });
    w.acceptFiles(test::G("编辑框_代码"), true);
    auto* target = dynamic_cast<wxFileDropTarget*>(
        static_cast<WxWindow&>(w).native(test::G("编辑框_代码"))->GetDropTarget());
    ASSERT_NE(target, nullptr);
    wxArrayString names;
    names.push_back(wxString::FromUTF8("/tmp/配置 脚本/路由 100%.rsc"));
    names.push_back(wxString::FromUTF8("/tmp/한글.rsc"));  // a name GBK cannot spell
    target->OnDropFiles(0, 0, names);
    wx_->runPending(20);
    EXPECT_EQ(dropped, (std::vector<fs::path>{"/tmp/配置 脚本/路由 100%.rsc", "/tmp/한글.rsc"}));
    wx_->destroyWindow(w);
}

}  // namespace
}  // namespace trelvix::ui
