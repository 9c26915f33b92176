// SPDX-License-Identifier: MIT
// The application's icons are its icon resources, as the translation kit decodes them.

#include "platform/app/ApplicationIcons.h"

#include "platform/translation/ApplicationIconPictures.h"

namespace {

const bool kIconsNamed =
    (platform::set_application_icon_source(&platform::decode_application_icons), true);

} // namespace
