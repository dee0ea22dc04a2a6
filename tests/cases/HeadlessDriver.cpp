// The desktop services every driver shares, and the driver that acts on the
// headless window models.
#include <utility>

#include "Driver.h"

namespace trelvix::cases {

// Every call this class does not override goes on to `inner`. `activeWindow` may be left empty;
// `messageBox` then falls back to the `active` field.
RecordingUi::RecordingUi(ui::Ui& inner, std::function<std::string()> activeWindow)
    : ForwardingUi(inner), activeWindow_(std::move(activeWindow)) {}

// Records the layout name in making order, and makes it `active`, before forwarding. A box without
// an owner then comes up over the newest window. The desktop driver's `closeAll` walks
// `windowsMade` backwards to destroy the windows.
ui::Window& RecordingUi::createWindow(const ui::WindowSpec& layout, ui::Window* owner,
                                      const std::function<void(ui::Window&)>& onCreated) {
    windowsMade.push_back(layout.name);
    active = layout.name;
    return ForwardingUi::createWindow(layout, owner, onCreated);
}

// The owner named in the call wins. Failing that, the `activeWindow_` callback, if one was given,
// names the window; otherwise `active` does. The focus that window holds at this moment is kept
// with the box, so a case can check where the focus was when it appeared.
int RecordingUi::messageBox(const ui::MessageBoxCall& call) {
    ui::ShownMessage shown;
    // `ShownMessage` derives from `MessageBoxCall`, so this assigns the call's fields into its
    // base part; `answer` and `focusAtShow` are filled in below.
    static_cast<ui::MessageBoxCall&>(shown) = call;
    const std::string where = !call.owner.empty() ? call.owner : activeWindow_ ? activeWindow_() : active;
    if (ui::Window* w = findWindow(where)) shown.focusAtShow = w->focus();
    int answer;
    if (!records.messageAnswers.empty()) {
        answer = records.messageAnswers.front();
        records.messageAnswers.pop_front();
    } else {
        // With no queued answer, the low four bits of the flags pick the button group: a Yes/No
        // box answers Yes, and every other group answers OK.
        answer = (call.flags & 0x0F) == ui::mb::YesNo ? ui::mb::IdYes : ui::mb::IdOk;
    }
    shown.answer = answer;
    records.messages.push_back(std::move(shown));
    return answer;
}

// Both an empty queue and a queued `nullopt` mean the user cancelled the dialog.
std::optional<std::filesystem::path> RecordingUi::showFileDialog(const ui::FileDialogRequest&) {
    if (records.dialogAnswers.empty()) return std::nullopt;
    auto answer = records.dialogAnswers.front();
    records.dialogAnswers.pop_front();
    return answer;
}

bool RecordingUi::setClipboardText(const ui::GbkText& text) {
    records.clipboard = text;
    return true;
}

// The work is wrapped with its own copy of the shared gate, so the flag outlives this object.
// After `stopPosting` clears it, work already queued in the inner Ui runs as a no-op. This is why
// one case's end cannot touch a later case.
void RecordingUi::post(std::function<void()> work) {
    ForwardingUi::post([open = open_, work = std::move(work)] {
        if (*open) work();
    });
}

// Only records the request: the program is not ended here, so a case can still read the exit code
// with an `expect exit` line.
void RecordingUi::quit(int exitCode) {
    records.quitRequested = true;
    records.exitCode = exitCode;
}

namespace {

class HeadlessDriver final : public Driver {
public:
    // `headless_` is declared before `recording_`, so it already exists when `recording_` is built
    // over it. The callback reads the headless Ui's active window afresh at each box.
    HeadlessDriver() : recording_(*headless_, [this] { return headless_->activeWindow; }) {}

    RecordingUi& ui() override { return recording_; }
    ui::Window* window(const std::string& name) override { return headless_->window(name); }

    // With no toolkit, the model's own visible and enabled flags are all there is to go by.
    std::string unusable(ui::Window& w, const std::string& control) override {
        if (!w.visible(control)) return "hidden";
        return w.enabled(control) ? "" : "disabled";
    }

    void click(ui::Window& w, const std::string& control) override { model(w).click(control); }
    void type(ui::Window& w, const std::string& control, const Gbk& text) override { model(w).type(control, text); }
    void typeKeys(ui::Window& w, const std::string& control, const Gbk& keys) override {
        model(w).typeKeys(control, keys);
    }
    void choose(ui::Window& w, const std::string& control, int index) override { model(w).choose(control, index); }
    void checkRow(ui::Window& w, const std::string& control, int row, bool on) override {
        // The row's state is set first, so a RowChecked handler that reads the row sees the new
        // value.
        w.setRowChecked(control, row, on);
        model(w).fire(control, ui::Event::RowChecked, ui::EventArgs::Index(row));
    }
    void change(ui::Window& w, const std::string& control) override {
        // The control's kind is asked for and dropped, so the control is looked up before the
        // event fires.
        w.kind(control);
        model(w).fire(control, ui::Event::Change);
    }
    void focusTo(ui::Window& w, const std::string& control) override { model(w).focusTo(control); }
    void blur(ui::Window& w, const std::string& control) override {
        w.kind(control);
        model(w).fire(control, ui::Event::LostFocus);
    }
    void keyDown(ui::Window& w, const std::string& control, int key, int modifiers) override {
        w.kind(control);
        model(w).keyDown(control, key, modifiers);
    }
    void dropFiles(ui::Window& w, const std::string& control,
                   const std::vector<std::filesystem::path>& files) override {
        model(w).dropFiles(control, files);
    }
    // The window model gets the close, and its close handler may refuse it.
    void closeBox(ui::Window& w) override { w.close(true); }

    // Runs only the posted work, since there are no toolkit events here; any handler fault
    // surfaces from `HeadlessUi`'s own handling.
    void runPending() override { headless_->runPosted(); }
    // The realisation's own end destroys its windows, as the end of the process would.
    void closeAll() override {
        // The gate closes first, then the whole headless realisation goes, taking its windows with
        // it.
        recording_.stopPosting();
        headless_.reset();
    }

private:
    // Precondition: every window handed to this driver is a `HeadlessWindow`, which the static
    // cast does not check.
    static ui::HeadlessWindow& model(ui::Window& w) { return static_cast<ui::HeadlessWindow&>(w); }

    std::unique_ptr<ui::HeadlessUi> headless_ = std::make_unique<ui::HeadlessUi>();
    RecordingUi recording_;
};

}  // namespace

std::unique_ptr<Driver> MakeHeadlessDriver() { return std::make_unique<HeadlessDriver>(); }

}  // namespace trelvix::cases
