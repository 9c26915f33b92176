#include "platform/app/ApplicationIcons.h"

namespace platform {

namespace {

// Constant-initialised, so that a source set by another file's static initialiser stays set.
constinit ApplicationIconSource sSource = nullptr;

} // namespace

void SetApplicationIconSource(ApplicationIconSource source) {
    sSource = source;
}

ApplicationIconSource GetApplicationIconSource() {
    return sSource;
}

} // namespace platform
