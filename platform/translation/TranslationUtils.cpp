// SPDX-License-Identifier: MIT
#include "platform/translation/TranslationUtils.h"

#include "platform/translation/Png.h"
#include "platform/translation/Resources.h"

BBitmap* BTranslationUtils::GetBitmap(const char* name) {
    const platform::Resource* resource = platform::find_resource(name);
    if (resource == nullptr)
        return nullptr;
    return platform::decode_png(resource->data, resource->size).release();
}
