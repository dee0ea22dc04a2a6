// Native events reaching handlers: keys, the mouse and lost focus bound on
// each control, the focus itself, dropped files and delivering an event.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

#include <wx/app.h>
#include <wx/dnd.h>
#include <wx/scrolbar.h>
#include <wx/stc/stc.h>
#include <wx/textctrl.h>

#include "ui/ControlState.h"
#include "ui/EditBoxes.h"
#include "ui/wx/WxMapping.h"
#include "ui/wx/WxNatives.h"
#include "ui/wx/WxToolkitCalls.h"
#include "ui/wx/WxWindow.h"

namespace trelvix::ui {

namespace {

// The file system's own form of a dropped name: wide on Windows, whose narrow
// code page (GBK) lacks characters a name may hold; the file-name encoding
// elsewhere.
std::filesystem::path NativePath(const wxString& name) {
#ifdef __WINDOWS__
    return std::filesystem::path(name.ToStdWstring());
#else
    const wxCharBuffer bytes = name.mb_str(*wxConvFileName);
    return std::filesystem::path(std::string(bytes.data(), bytes.length()));
#endif
}

class FileDrop final : public wxFileDropTarget {
public:
    explicit FileDrop(std::function<void(std::vector<std::filesystem::path>)> onDrop) : onDrop_(std::move(onDrop)) {}
    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& names) override {
        std::vector<std::filesystem::path> files;
        for (const wxString& n : names) files.push_back(NativePath(n));
        onDrop_(std::move(files));
        return true;
    }

private:
    std::function<void(std::vector<std::filesystem::path>)> onDrop_;
};

#ifdef __WXGTK__
// A part of a compound native, a drop-down list's button or an editable combo
// box's entry or arrow, can hold the display's focus with no toolkit window of
// its own; the toolkit's widgets then tell where it is. Looked up by name, as
// the theme's calls are, so the build needs no toolkit headers of its own.
void* FocusedPart(wxWindow& frame) {
    using WindowFocus = void* (*)(void*);
    using HasFocus = int (*)(void*);
    static const auto windowFocus = ToolkitCall<WindowFocus>("gtk_window_get_focus");
    static const auto hasFocus = ToolkitCall<HasFocus>("gtk_widget_has_focus");
    if (!windowFocus || !hasFocus || !frame.GetHandle()) return nullptr;
    void* part = windowFocus(frame.GetHandle());
    // Only while the window has the keyboard, as the toolkit's own focus reads.
    return part && hasFocus(part) ? part : nullptr;
}

void* ParentPart(void* part) {
    using Parent = void* (*)(void*);
    static const auto parent = ToolkitCall<Parent>("gtk_widget_get_parent");
    return parent ? parent(part) : nullptr;
}

// Such a part losing the focus tells no toolkit window either; the window
// tells `moved` each time its focus is about to move.
void WatchFocusMoves(wxWindow& frame, std::function<void()> moved) {
    using Handler = void (*)();
    using Release = void (*)(void*, void*);
    using Connect = unsigned long (*)(void*, const char*, Handler, void*, Release, int);
    static const auto connect = ToolkitCall<Connect>("g_signal_connect_data");
    if (!connect || !frame.GetHandle()) return;
    using Watch = std::function<void()>;
    void (*const onSetFocus)(void*, void*, void*) = [](void*, void*, void* watch) { (*static_cast<Watch*>(watch))(); };
    const Release release = [](void* watch, void*) { delete static_cast<Watch*>(watch); };
    // Before the window's own handler, while the focus is still where it was.
    connect(frame.GetHandle(), "set-focus", reinterpret_cast<Handler>(onSetFocus), new Watch(std::move(moved)), release,
            0);
}
#else
// Elsewhere the toolkit knows a window for every part that takes the focus.
void* FocusedPart(wxWindow&) { return nullptr; }
void* ParentPart(void*) { return nullptr; }
void WatchFocusMoves(wxWindow&, std::function<void()>) {}
#endif

}  // namespace

void WxWindow::later(std::function<void()> work) {
    wxTheApp->CallAfter([this, alive = alive_, work = std::move(work)] {
        if (*alive && !destroyed_) work();
    });
}

// Focus and keys reach a control through its own window and the inner windows
// it is made of (a list's rows, an address box's fields).
void WxWindow::bindFocusAndKeys(wxWindow* w, const std::string& control) {
    bind(w, wxEVT_KILL_FOCUS, [this, control](wxFocusEvent& e) {
        e.Skip();
        judgeFocusLossLater(control);
    });
    bind(w, wxEVT_KEY_DOWN, [this, control](wxKeyEvent& e) {
        e.Skip();
        WxControl& c = at(control);
        // A composite control may pass its part's key on to itself: one press, one event.
        if (e.GetTimestamp() != 0 && e.GetTimestamp() == c.lastKeyTime && e.GetKeyCode() == c.lastKeyCode) return;
        c.lastKeyTime = e.GetTimestamp();
        c.lastKeyCode = e.GetKeyCode();
        if (const int vk = WindowsKeyCode(e.GetKeyCode()))
            deliver(control, Event::KeyDown,
                    EventArgs::Key(vk, KeyModifiers(e.ShiftDown(), e.ControlDown(), e.AltDown())), true);
        if (!destroyed_ && has(control) && keyUsedHere(control, e)) e.Skip(false);
    });
    for (wxWindow* child : w->GetChildren())
        if (!byNative_.count(child) && !child->IsTopLevel()) bindFocusAndKeys(child, control);
}

void WxWindow::judgeFocusLossLater(const std::string& control) {
    WxControl& c = at(control);
    if (c.lostFocusPending) return;
    c.lostFocusPending = true;
    // Judged once the focus has landed: moving between a control's own
    // parts is no loss, and a handler must not run inside the focus change.
    later([this, control] {
        if (!has(control)) return;
        at(control).lostFocusPending = false;
        if (focus() != control) deliver(control, Event::LostFocus, {}, true);
    });
}

void WxWindow::watchFocusLeavingParts() {
    // The window's focus is about to move: the control that has it now may lose it.
    WatchFocusMoves(*frame_, [this, alive = alive_] {
        if (!*alive || destroyed_ || !frame_) return;
        const std::string had = focus();
        if (!had.empty()) judgeFocusLossLater(had);
    });
}

bool WxWindow::keyUsedHere(const std::string& control, const wxKeyEvent& e) {
    WxControl& c = at(control);
    const int modifiers = KeyModifiers(e.ShiftDown(), e.ControlDown(), e.AltDown());
    const int key = e.GetKeyCode();
    if (c.spec.kind == Kind::Radio) {
        const std::string next = RadioArrowTarget(RadioGroupOf(*this, order_, controls_, control), control,
                                                  WindowsKeyCode(key), modifiers);
        if (next.empty()) return false;
        stepRadio(next);
        return true;
    }
    if (c.spec.kind == Kind::IpAddress && modifiers == 0 &&
        (key == '.' || key == WXK_DECIMAL || key == WXK_NUMPAD_DECIMAL)) {
        // Taken at the key, not its character: the native would first delete
        // the selected digits of a field the box has just moved on to.
        const auto field = std::find(c.ipFields.begin(), c.ipFields.end(), e.GetEventObject());
        if (field == c.ipFields.end()) return false;
        const int i = static_cast<int>(field - c.ipFields.begin());
        if (DotMovesOn(i, !(*field)->IsEmpty(), (*field)->HasSelection())) moveToField(c, i + 1);
        return true;
    }
    if (c.spec.kind == Kind::HScroll) {
        auto* bar = As<wxScrollBar>(c);
        const int position = c.spec.minimum + bar->GetThumbPosition();
        const std::optional<int> target =
            ScrollBarKeyTarget(WindowsKeyCode(key), modifiers, position, c.spec.minimum, c.spec.maximum);
        if (!target) return false;
        bar->SetThumbPosition(*target - c.spec.minimum);
        reportScroll(c, *target);
        return true;
    }
    if (c.spec.kind != Kind::CodeBox || key != WXK_TAB) return false;
    switch (WhatTabDoes(c.spec, modifiers)) {
        case TabKey::Own: return false;
        case TabKey::MovesOn: c.native->Navigate(wxNavigationKeyEvent::IsForward); return true;
        case TabKey::MovesBack: c.native->Navigate(wxNavigationKeyEvent::IsBackward); return true;
        case TabKey::TypesTab: {
            auto* code = As<wxStyledTextCtrl>(c);
            if (!code->GetReadOnly()) code->ReplaceSelection("\t");
            return true;
        }
    }
    return false;
}

void WxWindow::bindMouse(wxWindow* w, const std::string& control) {
    bind(w, wxEVT_LEFT_DOWN, [this, control](wxMouseEvent& e) {
        e.Skip();
        EventArgs a;
        a.x = e.GetX();
        a.y = e.GetY();
        deliver(control, Event::MouseDown, a, true);
    });
    bind(w, wxEVT_LEFT_UP, [this, control, w](wxMouseEvent& e) {
        e.Skip();
        if (w->GetClientRect().Contains(e.GetPosition())) deliver(control, Event::Click, {}, true);
    });
    bind(w, wxEVT_LEFT_DCLICK, [this, control](wxMouseEvent& e) {
        e.Skip();
        deliver(control, Event::DoubleClick, {}, true);
    });
}

// ---------------------------------------------------------------- focus

std::string WxWindow::focus() const {
    if (!frame_) return "";
    wxWindow* focused = wxWindow::FindFocus();
    for (wxWindow* w = focused; w; w = w->GetParent()) {
        auto it = byNative_.find(w);
        if (it != byNative_.end()) return it->second;
        if (w->IsTopLevel()) break;
    }
    if (!focused) return controlHoldingPart(FocusedPart(*frame_));
    return "";
}

std::string WxWindow::controlHoldingPart(void* part) const {
    for (void* widget = part; widget; widget = ParentPart(widget))
        for (const auto& [native, control] : byNative_)
            if (native->GetHandle() == widget) return control;
    return "";
}

void WxWindow::setFocus(const std::string& control) {
    WxControl& c = at(control);
    if (c.spec.kind == Kind::IpAddress) c.ipFields[0]->SetFocus();
    else if (c.native) c.native->SetFocus();
}

// ---------------------------------------------------------------- events

void WxWindow::on(const std::string& control, Event event, Handler handler) {
    if (!control.empty()) known(control);
    handlers_.add(control, event, std::move(handler));
}

void WxWindow::acceptFiles(const std::string& control, bool on) {
    WxControl& c = at(control);
    c.acceptsFiles = on;
    if (!c.native) return;
    if (!on) {
        c.native->SetDropTarget(nullptr);
        return;
    }
    c.native->SetDropTarget(new FileDrop([this, alive = alive_, control](std::vector<std::filesystem::path> files) {
        if (!*alive) return;
        // After the drop has finished: a handler may open boxes of its own.
        later([this, control, files = std::move(files)] {
            if (has(control) && at(control).acceptsFiles)
                deliver(control, Event::FilesDropped, EventArgs::Files(files), true);
        });
    }));
}

bool WxWindow::fire(const std::string& control, Event event, const EventArgs& args) {
    return deliver(control, event, args, false);
}

bool WxWindow::deliver(const std::string& control, Event event, const EventArgs& args, bool fromToolkit) {
    if (!handlers_.has(control, event)) return false;
    // One dispatch for them all: a fault in one ends the event, as a throw
    // out of it would headless.
    ui_.dispatch([&] { handlers_.run(control, event, args, [this] { return !destroyed_; }); }, fromToolkit);
    return true;
}

}  // namespace trelvix::ui
