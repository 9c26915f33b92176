// SPDX-License-Identifier: MIT
#pragma once

// The class a desktop knows an application's windows by (X11's WM_CLASS), made from the
// application's signature: the class is the signature's last part, after its type and any
// "x-vnd." ("application/x-vnd.Moxcel" gives "Moxcel"), and the instance name is the same in
// lower case, as X programs name their instances after their command ("moxcel"). Window manager
// rules, X resources and the desktop entry's StartupWMClass use these. Pure: any thread.

#include <string>

namespace platform {

struct DesktopClass {
    std::string instance;
    std::string className;
};

// Both empty for an empty signature.
DesktopClass desktop_class(const std::string& signature);

} // namespace platform
