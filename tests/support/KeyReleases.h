#pragma once
// Counts the keys the toolkit has seen released, while it lives: a key pressed
// on the display has been taken once its release arrives.
#include <wx/event.h>

namespace trelvix::test {

struct KeyReleases final : wxEventFilter {
    KeyReleases() { wxEvtHandler::AddFilter(this); }
    ~KeyReleases() override { wxEvtHandler::RemoveFilter(this); }
    KeyReleases(const KeyReleases&) = delete;
    KeyReleases& operator=(const KeyReleases&) = delete;
    int FilterEvent(wxEvent& e) override {
        if (e.GetEventType() == wxEVT_KEY_UP) ++count;
        return Event_Skip;
    }
    int count = 0;
};

}  // namespace trelvix::test
