// The application's icons are its icon resources, as the translation kit decodes them.

#include "platform/app/ApplicationIcons.h"

#include "platform/translation/ApplicationIconPictures.h"

namespace {

const bool kIconsNamed =
    (platform::SetApplicationIconSource(&platform::DecodeApplicationIcons), true);

} // namespace
