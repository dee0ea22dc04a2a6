#pragma once
// Calls of the desktop's own toolkit libraries (GTK, GDK, GLib) that wx has
// no word for, looked up by name in the libraries wx has already loaded, so
// the build needs no toolkit headers of its own. Only on the GTK port.
#ifdef __WXGTK__
#include <dlfcn.h>

namespace trelvix::ui {

// The toolkit's function `name`, or null when its libraries have none.
template <typename Function>
Function ToolkitCall(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

}  // namespace trelvix::ui
#endif
