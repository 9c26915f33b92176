// SPDX-License-Identifier: MIT
#pragma once

// Breaks a text into lines no wider than a width in a font: at line ends first, then between
// words; a word wider than the width by itself is broken between its characters.
//
// Pure: any thread.

#include "platform/interface/Font.h"

#include <string>
#include <vector>

namespace platform {

std::vector<std::string> wrap_text(const BFont& font, const std::string& text, float width);

} // namespace platform
