// SPDX-License-Identifier: MIT
#include "platform/app/ApplicationIcons.h"

namespace platform {

namespace {

// Constant-initialised, so that a source set by another file's static initialiser stays set.
constinit ApplicationIconSource sSource = nullptr;

} // namespace

void set_application_icon_source(ApplicationIconSource source) {
    sSource = source;
}

ApplicationIconSource application_icon_source() {
    return sSource;
}

} // namespace platform
