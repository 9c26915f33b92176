#include "platform/translation/TranslationUtils.h"

#include "platform/translation/Png.h"
#include "platform/translation/Resources.h"

BBitmap* BTranslationUtils::GetBitmap(const char* name) {
    const platform::Resource* resource = platform::FindResource(name);
    if (resource == nullptr)
        return nullptr;
    return platform::DecodePng(resource->data, resource->size).release();
}
