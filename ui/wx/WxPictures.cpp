// Picture boxes, the tray icon, pop-up menus and tips.
#include <algorithm>
#include <memory>

#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/taskbar.h>
#include <wx/generic/statbmpg.h>

#include "ui/wx/WxNatives.h"
#include "ui/wx/WxText.h"
#include "ui/wx/WxWindow.h"

namespace trelvix::ui {

namespace {

// Picture bytes in any format the image handlers know; nothing for bytes that
// are no picture (the toolkit would otherwise complain in a box).
wxBitmap BitmapFromBytes(const std::string& bytes) {
    // Empty bytes return at once, without reaching the image handlers.
    if (bytes.empty()) return wxNullBitmap;
    wxLogNull quiet;
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxImage image;
    // A failed load and an image that is not IsOk both give wxNullBitmap, which callers test with
    // IsOk.
    if (!image.LoadFile(in, wxBITMAP_TYPE_ANY) || !image.IsOk()) return wxNullBitmap;
    return wxBitmap(image);
}

}  // namespace

// The box starts with no bitmap; setImage fills it later.
wxWindow* WxWindow::makePicture(WxControl& c, wxWindow* parent) {
    auto* p = new wxGenericStaticBitmap(parent, wxID_ANY, wxNullBitmap, PointOf(c.rect), SizeOf(c.rect));
    bindMouse(p, c.spec.name);
    return p;
}

// ---------------------------------------------------------------- pictures, tray, menus, tips

void WxWindow::setImage(const std::string& control, const std::string& bytes) {
    WxControl& c = at(control, Property::Image, __func__);
    // The bytes are kept in the record for every kind, and setTrayIcon reads them back from
    // c.image.
    c.image = bytes;
    if (c.spec.kind == Kind::Picture) {
        auto* p = As<wxGenericStaticBitmap>(c);
        // The rectangle is read before SetBitmap and applied again after it.
        const wxRect keep = p->GetRect();
        p->SetBitmap(BitmapFromBytes(bytes));
        p->SetSize(keep);  // the picture box keeps its place; a big picture is cut
    } else if (c.spec.kind == Kind::TrayIcon) {
        setTrayIcon(c);
    }
}

// Bytes that are no picture remove an installed icon but keep the wxTaskBarIcon and its bindings
// for a later picture.
void WxWindow::setTrayIcon(WxControl& c) {
    const wxBitmap bitmap = BitmapFromBytes(c.image);
    if (!bitmap.IsOk()) {
        if (c.tray) c.tray->RemoveIcon();
        return;
    }
    // The tray object and its handlers are created once, on the first valid picture.
    if (!c.tray) {
        c.tray = new wxTaskBarIcon();
        const std::string name = c.spec.name;
        auto onClick = [this, name](Event event) {
            // inTrayEvent_ is true only while the click is delivered, which lets popupMenu see
            // that it was called from a tray click.
            inTrayEvent_ = true;
            deliver(name, event, {}, true);
            inTrayEvent_ = false;
        };
        bind(c.tray, wxEVT_TASKBAR_LEFT_DOWN, [onClick](wxTaskBarIconEvent&) { onClick(Event::TrayLeftClick); });
        bind(c.tray, wxEVT_TASKBAR_RIGHT_DOWN, [onClick](wxTaskBarIconEvent&) { onClick(Event::TrayRightClick); });
        // Picks from a menu popped up by the tray arrive at the tray object, so the tray needs its
        // own menu binding.
        bind(c.tray, wxEVT_MENU, [this](wxCommandEvent& e) { chooseMenuItem(e.GetId()); });
    }
    wxIcon icon;
    icon.CopyFromBitmap(bitmap);
    c.tray->SetIcon(icon, ToWx(c.text));
}

bool WxWindow::trayShown(const std::string& control) const {
    const WxControl& c = at(control, Property::Tray, __func__);
    // All three must hold: the object exists, its icon is installed and the platform offers a
    // tray.
    return c.tray && c.tray->IsIconInstalled() && wxTaskBarIcon::IsAvailable();
}

// Walks order_, so entries keep the layout's order, and takes only visible menu items whose parent
// is this menu. Submenus come from recursion, and release hands each one to the enclosing wx menu.
std::unique_ptr<wxMenu> WxWindow::buildMenu(const std::string& menu) {
    auto m = std::make_unique<wxMenu>();
    for (const std::string& name : order_) {
        const WxControl& c = controls_.at(name);
        if (c.parent != menu || c.spec.kind != Kind::MenuItem || !c.visible) continue;
        if (c.spec.separator) {
            m->AppendSeparator();
            continue;
        }
        // An entry with any child control becomes a submenu, and its own menuId and check state
        // are then not used.
        const bool hasItems = std::any_of(controls_.begin(), controls_.end(),
                                          [&](const auto& e) { return e.second.parent == name; });
        wxMenuItem* item = nullptr;
        if (hasItems) {
            item = m->AppendSubMenu(buildMenu(name).release(), ToWxCaption(c.text));
        } else {
            // A leaf is checkable only while checked. Its menuId is the id that chooseMenuItem
            // later looks up in menuItems_.
            item = m->Append(c.menuId, ToWxCaption(c.text), wxEmptyString, c.checked ? wxITEM_CHECK : wxITEM_NORMAL);
            if (c.checked) item->Check(true);
        }
        item->Enable(c.enabled);
    }
    return m;
}

// An id with no entry in menuItems_ is ignored.
void WxWindow::chooseMenuItem(int id) {
    auto it = menuItems_.find(id);
    if (it == menuItems_.end()) return;
    // The menu's own loop has ended by the time the handler runs.
    const std::string item = it->second;
    later([this, item] { deliver(item, Event::Click, {}, true); });
}

void WxWindow::popupMenu(const std::string& menu) {
    // The result is unused; the call is made only for the checks at() performs on the name and
    // property.
    at(menu, Property::Menu, __func__);
    // shownMenu_ keeps the menu alive while it is shown and until the next popup replaces it.
    shownMenu_ = buildMenu(menu);
    wxTaskBarIcon* tray = nullptr;
    // If several tray icons are installed, the last one met in controls_ wins.
    for (auto& entry : controls_)
        if (entry.second.tray && entry.second.tray->IsIconInstalled()) tray = entry.second.tray;
    // The tray shows the menu when called from a tray click or when the frame is hidden. Otherwise
    // the frame shows it, and with neither a tray icon nor a shown frame, nothing appears.
    if (tray && (inTrayEvent_ || !frame_->IsShown())) tray->PopupMenu(shownMenu_.get());
    else if (frame_->IsShown()) frame_->PopupMenu(shownMenu_.get());
}

void WxWindow::setTip(const std::string& tipControl, const std::string& target, const GbkText& value) {
    WxControl& t = at(target);
    // The tip is stored on the tip control, keyed by target, before the native check, so it is
    // kept even when the target has no native window.
    at(tipControl, Property::Tips, __func__).tips[target] = value;
    if (!t.native) return;
    // An empty value removes the tooltip rather than setting an empty one.
    if (value.empty()) t.native->UnsetToolTip();
    else t.native->SetToolTip(ToWx(value));
}

GbkText WxWindow::tip(const std::string& tipControl, const std::string& target) const {
    return at(tipControl, Property::Tips, __func__).tipFor(target);
}

}  // namespace trelvix::ui
