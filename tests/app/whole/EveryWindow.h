#pragma once
// The program's windows on the real toolkit, opened as a user opens them, for
// the checks that walk every window: a desktop that answers for the person,
// the sample catalogue the catalogue window needs, and the tool chooser.
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <wx/event.h>
#include <wx/modalhook.h>

#include "ForwardingUi.h"
#include "tools/ToolWindows.h"
#include "ui/wx/WxWindow.h"

namespace trelvix::test {

// Message boxes answered, no dialog, browser or clipboard of the desktop. Its
// posting gate is its own, so the program's end stops its posts and not those
// of a program run later on the same toolkit.
class QuietDesktop final : public ForwardingUi {
public:
    using ForwardingUi::ForwardingUi;
    int messageBox(const ui::MessageBoxCall&) override { return ui::mb::IdOk; }
    void openUrl(const ui::GbkText&) override {}
    bool setClipboardText(const ui::GbkText&) override { return true; }
    void post(std::function<void()> work) override {
        ForwardingUi::post([open = open_, work = std::move(work)] {
            if (*open) work();
        });
    }
    void stopPosting() override { *open_ = false; }

protected:
    std::optional<std::filesystem::path> showFileDialog(const ui::FileDialogRequest&) override { return std::nullopt; }

private:
    std::shared_ptr<std::atomic<bool>> open_ = std::make_shared<std::atomic<bool>>(true);
};

// The catalogue opens only beside its databases: the program runs from
// `program`, which gets a copy of the sample catalogue, while the object lives.
class SampleCatalogueProgram {
public:
    explicit SampleCatalogueProgram(const std::filesystem::path& program);
    ~SampleCatalogueProgram();
};

// A dialog shown past the desktop services would wait for a person: while
// the object lives, each one is refused at once and its title reported.
class RefusedDialogs final : public wxModalDialogHook {
public:
    explicit RefusedDialogs(std::function<void(const std::string& title)> report);
    ~RefusedDialogs() override;

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}

private:
    std::function<void(const std::string&)> report_;
};

// A click on a native button, as the toolkit reports one.
inline void PressNatively(wxWindow& button) {
    wxCommandEvent click(wxEVT_BUTTON, button.GetId());
    click.SetEventObject(&button);
    button.ProcessWindowEvent(click);
}

// The tool chooser and 打开, as a user opens a tool; the tool's window, or null.
ui::WxWindow* OpenFromToolChooser(ui::WxUi& wx, ui::WxWindow& main, ToolIndex tool);

// Every tool of the chooser, in its order.
inline constexpr ToolIndex kEveryTool[] = {ToolIndex::RouteTable,       ToolIndex::SubnetCalculator,
                                           ToolIndex::ScriptEditor,     ToolIndex::L7Tools,
                                           ToolIndex::Ipv6Tunnel,       ToolIndex::IpLookup,
                                           ToolIndex::HardwareCatalogue};

// Runs the program in one language, its settings under `home`, with the
// answering desktop, a fixed clock and seeded randoms, and the MAC lookup
// answered by the registry built in; hands its main window to `use`. Every
// window the run opened goes with it, so that the next run opens them afresh.
void RunProgram(ui::WxUi& wx, const std::filesystem::path& home, bool traditional,
                const std::function<void(ui::WxWindow& main)>& use);

}  // namespace trelvix::test
