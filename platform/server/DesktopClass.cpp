// SPDX-License-Identifier: MIT
#include "platform/server/DesktopClass.h"

#include <algorithm>
#include <cctype>

namespace platform {

DesktopClass desktop_class(const std::string& signature) {
    std::string name = signature.substr(signature.find_last_of('/') + 1);
    if (const size_t dot = name.find_last_of('.'); dot != std::string::npos)
        name.erase(0, dot + 1);
    DesktopClass result{name, name};
    std::transform(name.begin(), name.end(), result.instance.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return result;
}

} // namespace platform
