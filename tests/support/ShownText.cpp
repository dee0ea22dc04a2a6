/*
 * Reads captions from the GTK widgets beneath wxWidgets controls rather than from wx's stored
 * labels. The GTK entry points are looked up by name through ToolkitCall once, into a
 * function-local table; if any lookup fails, every query returns nothing. Both public functions
 * end in a depth-first search for the first GtkLabel under a widget: ShownCaption starts from the
 * control or the static box it holds, and ShownPageCaption starts from a notebook tab's label
 * widget.
 */
#include "ShownText.h"

#include <wx/bookctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>  // before the generic label, which would hide it
#include <wx/generic/stattextg.h>

#include "ui/wx/WxToolkitCalls.h"

namespace trelvix::test {
namespace {

using ui::ToolkitCall;

// Each pointer is resolved when the table is built, and usable() requires all seven, so callers
// check it before calling any of them.
struct Gtk {
    int (*isA)(void*, unsigned long) = ToolkitCall<int (*)(void*, unsigned long)>("g_type_check_instance_is_a");
    unsigned long (*labelType)() = ToolkitCall<unsigned long (*)()>("gtk_label_get_type");
    unsigned long (*containerType)() = ToolkitCall<unsigned long (*)()>("gtk_container_get_type");
    const char* (*labelText)(void*) = ToolkitCall<const char* (*)(void*)>("gtk_label_get_text");
    void (*forAll)(void*, void (*)(void*, void*),
                   void*) = ToolkitCall<void (*)(void*, void (*)(void*, void*), void*)>("gtk_container_forall");
    void* (*nthPage)(void*, int) = ToolkitCall<void* (*)(void*, int)>("gtk_notebook_get_nth_page");
    void* (*tabLabel)(void*, void*) = ToolkitCall<void* (*)(void*, void*)>("gtk_notebook_get_tab_label");

    bool usable() const { return isA && labelType && containerType && labelText && forAll && nthPage && tabLabel; }
};

// Built once, on first use, and shared by every search.
const Gtk& Desktop() {
    static const Gtk gtk;
    return gtk;
}

// Carries the result through gtk_container_forall's callbacks; once it is set, later calls return
// at once.
struct Search {
    std::optional<std::string> text;
};

// The first label inside the widget, the widget itself included: the text
// part of a button, a check or radio button, a link, a frame or a tab.
void FirstLabel(void* widget, void* searchPointer) {
    auto* search = static_cast<Search*>(searchPointer);
    const Gtk& gtk = Desktop();
    // gtk_container_forall cannot be stopped midway, so this early return is what makes the first
    // label in depth-first order win.
    if (search->text || !widget) return;
    if (gtk.isA(widget, gtk.labelType())) {
        // A label with null text ends that branch without a result, and its children are not
        // searched.
        if (const char* t = gtk.labelText(widget)) search->text = t;
        return;
    }
    if (gtk.isA(widget, gtk.containerType())) gtk.forAll(widget, &FirstLabel, search);
}

// The table is checked here because FirstLabel calls its pointers without checking them.
std::optional<std::string> LabelInside(void* widget) {
    if (!Desktop().usable()) return std::nullopt;
    Search search;
    FirstLabel(widget, &search);
    return search.text;
}

}  // namespace

// The generic static text is drawn by wx, so there is no GTK label to read. GetLabelText gives its
// text with the mnemonic marks removed.
std::optional<std::string> ShownCaption(wxWindow& native) {
    // It draws its text itself, the marks taken out.
    if (auto* drawn = dynamic_cast<wxGenericStaticText*>(&native)) return drawn->GetLabelText().utf8_string();
    wxWindow* shown = &native;
    // A panel that holds a group box is read through that box. If there are several, the last
    // child box is used.
    if (!dynamic_cast<wxStaticBox*>(shown))
        for (wxWindow* child : native.GetChildren())
            if (auto* box = dynamic_cast<wxStaticBox*>(child)) shown = box;
    return LabelInside(shown->GetHandle());
}

std::optional<std::string> ShownPageCaption(wxBookCtrlBase& book, std::size_t page) {
    const Gtk& gtk = Desktop();
    // A page index past the end, or a missing GTK entry point, gives nothing. The index is cast to
    // int for GTK.
    if (!gtk.usable() || page >= book.GetPageCount()) return std::nullopt;
    return LabelInside(gtk.tabLabel(book.GetHandle(), gtk.nthPage(book.GetHandle(), static_cast<int>(page))));
}

}  // namespace trelvix::test
