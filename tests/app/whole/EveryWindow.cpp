/*
 * Prepares and tears down whole-program runs on the real toolkit so that every window can be
 * walked without a person present. The program directory and catalogue root are pointed at a
 * throwaway copy of the sample databases for as long as a SampleCatalogueProgram lives. While a
 * RefusedDialogs lives, every modal dialog is reported and cancelled. RunProgram writes the
 * settings, builds the App on the answering desktop with a fixed clock and seeded randoms, and
 * hands the main window to a callback. Afterwards it destroys every window the run may have opened
 * and frees the globals, so the next run starts afresh.
 */
#include "EveryWindow.h"

#include <gtest/gtest.h>

#include <fstream>
#include <utility>
#include <vector>

#include <wx/button.h>
#include <wx/dialog.h>

#include "TestSupport.h"
#include "app/App.h"
#include "app/Startup.h"
#include "app/ToolWindows.h"
#include "common/platform/Paths.h"
#include "common/platform/Random.h"
#include "common/text/DateTime.h"
#include "ui/Layout.h"

namespace trelvix::test {

namespace fs = std::filesystem;

SampleCatalogueProgram::SampleCatalogueProgram(const fs::path& program) {
    fs::create_directories(program / "data");
    for (const char* file : {"Menu.edb", "data.edb"})
        fs::copy_file(fs::path(TRELVIX_SAMPLE_CATALOGUE) / file, program / "data" / file);
    SetProgramDirectory(program);
    SetCatalogueRoot(program);
}

SampleCatalogueProgram::~SampleCatalogueProgram() {
    // Clears both paths in the reverse order of the constructor, so a later test starts with
    // neither set.
    SetCatalogueRoot({});
    SetProgramDirectory({});
}

RefusedDialogs::RefusedDialogs(std::function<void(const std::string&)> report) : report_(std::move(report)) {
    // Registering makes wxWidgets call Enter before each modal dialog is shown; the destructor's
    // Unregister ends that.
    Register();
}

RefusedDialogs::~RefusedDialogs() { Unregister(); }

int RefusedDialogs::Enter(wxDialog* dialog) {
    report_(dialog->GetTitle().utf8_string());
    // Any id other than wxID_NONE makes wxWidgets skip showing the dialog, and ShowModal returns
    // this id at once.
    return wxID_CANCEL;
}

ui::WxWindow* OpenFromToolChooser(ui::WxUi& wx, ui::WxWindow& main, ToolIndex tool) {
    main.setCurrentItem(G("组合框_工具名"), static_cast<int>(tool));
    auto* open = dynamic_cast<wxButton*>(main.native(G("按钮_打开")));
    if (!open) return nullptr;
    PressNatively(*open);
    // Lets the open button's pending work run before the tool window is looked up by its layout's
    // name.
    wx.runPending(20);
    return wx.window(ToolWindowLayout(tool).name);
}

void RunProgram(ui::WxUi& wx, const fs::path& home, bool traditional,
                const std::function<void(ui::WxWindow& main)>& use) {
    const fs::path settings = home / "config" / "vemtu";
    fs::create_directories(settings);
    std::ofstream(settings / "config.ini", std::ios::binary)
        << "[log]\r\nlanguage=" << (traditional ? "1" : "0") << "\r\nhide=1\r\n";
    QuietDesktop desktop(wx);
    FixedClock clock(42800.5);
    SeededRandom random(1), secureRandom(2);
    App app(desktop, clock, random, secureRandom);
    app.services.macVendorHost.clear();
    InitGlobals(app);
    CreateMainWindow(app);
    const std::string mainName = ui::BuiltInLayout("main.json").name;
    if (ui::WxWindow* main = wx.window(mainName)) {
        wx.runPending(20);
        use(*main);
    } else {
        ADD_FAILURE() << "no main window";
    }
    std::vector<std::string> windows = {mainName};
    for (const ToolIndex tool : kEveryTool) windows.push_back(ToolWindowLayout(tool).name);
    // Walks the list backwards, so tool windows go before the main window; windows never opened or
    // already destroyed are skipped.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (ui::WxWindow* w = wx.window(*it); w && !w->destroyed()) wx.destroyWindow(*w);
    wx.runPending(10);
    // Globals are freed only after the windows are gone and their pending work has run.
    FreeGlobals(app);
    wx.runPending(0);
}

}  // namespace trelvix::test
