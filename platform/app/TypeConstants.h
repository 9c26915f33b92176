// SPDX-License-Identifier: MIT
#pragma once

// The type codes of a BMessage's fields.

#include "platform/support/SupportDefs.h"

enum : type_code {
    // Matches a field of any type where a call takes a type.
    B_ANY_TYPE = 'MANY',
    B_BOOL_TYPE = 'MBOL',
    B_INT32_TYPE = 'MI32',
    B_INT64_TYPE = 'MI64',
    B_FLOAT_TYPE = 'MFLT',
    B_POINT_TYPE = 'MPNT',
    B_RECT_TYPE = 'MRCT',
    B_POINTER_TYPE = 'MPTR',
    B_STRING_TYPE = 'MSTR',
};
