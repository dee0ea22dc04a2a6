// The program's own texts that hold an "&", on the real toolkit in both
// languages: a tab's caption, a label from the layout or a pack, the
// section's caption taken from the navigation tree, a lookup's answer and an
// operator button show on the screen as the window holds them. The desktop
// would otherwise take each "&" for a keyboard mnemonic and drop it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <wx/bookctrl.h>
#include <wx/button.h>

#include "DesktopTest.h"
#include "EveryWindow.h"
#include "ShownText.h"
#include "TestSupport.h"
#include "app/App.h"
#include "app/MainFrame.h"
#include "app/Startup.h"
#include "app/ToolWindows.h"
#include "common/platform/Random.h"
#include "common/text/CodePage.h"
#include "common/text/DateTime.h"
#include "ui/Layout.h"
#include "ui/wx/WxWindow.h"

namespace trelvix::test {
namespace {

namespace fs = std::filesystem;

// A label wraps its text to its width and a pack's text has line breaks of
// its own: texts are compared without line breaks and blanks.
std::string Unbroken(std::string text) {
    std::erase_if(text, [](char c) { return c == '\n' || c == '\r' || c == ' '; });
    return text;
}

// The window a case's text is on, once the steps a person takes to see it
// are done.
using Reach = std::function<ui::WxWindow*(ui::WxUi&, ui::WxWindow& main)>;

ui::WxWindow* OnTheMainWindow(ui::WxUi&, ui::WxWindow& main) { return &main; }

// The navigation tree's item whose text holds `part`, chosen.
Reach ChooseTreeItem(const char* part) {
    return [part](ui::WxUi&, ui::WxWindow& main) -> ui::WxWindow* {
        const std::vector<ui::TreeItem> items = main.treeItems(G("树型框1"));
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (GbkToUtf8(items[i].text.bytes()).find(part) == std::string::npos) continue;
            main.setCurrentItem(G("树型框1"), static_cast<int>(i));
            NavigateFeatureTree(main);
            return &main;
        }
        ADD_FAILURE() << "no tree item holds " << part;
        return nullptr;
    };
}

// The MAC-vendor lookup asked about `mac`, its answer waited for.
Reach LookUpVendor(const char* mac) {
    return [mac](ui::WxUi& wx, ui::WxWindow& main) -> ui::WxWindow* {
        main.setText(G("编辑框_81查询mac"), Gbk(mac));
        auto* button = dynamic_cast<wxButton*>(main.native(G("按钮_81查询")));
        if (!button) return nullptr;
        PressNatively(*button);
        for (int waited = 0; main.text(G("标签_81厂商")).empty() && waited < 5000; waited += 20) wx.runPending(20);
        return &main;
    };
}

ui::WxWindow* InTheScriptEditor(ui::WxUi& wx, ui::WxWindow& main) {
    return OpenFromToolChooser(wx, main, ToolIndex::ScriptEditor);
}

struct AmpersandText {
    const char* what;
    Reach reach;
    const char* control;
    const char* book = nullptr;  // a tab's caption: the book and the page's index in it
    std::size_t page = 0;
};

const AmpersandText kTexts[] = {
    {"the rate-limit section's last tab", OnTheMainWindow, "选择夹5#5", "选择夹5", 5},
    {"the rate-limit section's introduction", OnTheMainWindow, "标签_限速介绍"},
    {"the caption of a firewall page chosen in the tree", ChooseTreeItem("ping&"), "分组框1"},
    {"the caption of an installation page chosen in the tree", ChooseTreeItem("(NTH&PCC)"), "分组框1"},
    {"a vendor's name the MAC lookup answers", LookUpVendor("EC-5B-73-00-00-01"), "标签_81厂商"},
    {"the script editor's logical-and button", InTheScriptEditor, "按钮_逻辑与"},
};

std::optional<std::string> Shown(ui::WxWindow& w, const AmpersandText& t) {
    if (!t.book) return ShownCaption(*w.native(G(t.control)));
    auto* book = dynamic_cast<wxBookCtrlBase*>(w.native(G(t.book)));
    return book ? ShownPageCaption(*book, t.page) : std::nullopt;
}

class AmpersandsShown : public DesktopTest {
protected:
    void SetUpOnDesktop() override { program_.emplace(home_.root() / "program"); }

    TempHome home_;
    std::optional<SampleCatalogueProgram> program_;
};

TEST_F(AmpersandsShown, TextsHoldingAnAmpersandShowItInBothLanguages) {
    for (const bool traditional : {false, true}) {
        SCOPED_TRACE(traditional ? "traditional" : "simplified");
        RunProgram(*wx_, home_.root(), traditional, [&](ui::WxWindow& main) {
            for (const AmpersandText& t : kTexts) {
                SCOPED_TRACE(t.what);
                ui::WxWindow* w = t.reach(*wx_, main);
                ASSERT_NE(w, nullptr);
                const std::string held = GbkToUtf8(w->text(G(t.control)).bytes());
                ASSERT_NE(held.find('&'), std::string::npos) << held;
                const std::optional<std::string> shown = Shown(*w, t);
                ASSERT_TRUE(shown.has_value());
                EXPECT_EQ(Unbroken(*shown), Unbroken(held));
            }
        });
    }
}

}  // namespace
}  // namespace trelvix::test
