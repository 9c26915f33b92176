#pragma once

// The control panel's command codes: four characters read as a big-endian 32-bit integer.

#include "platform/kernel/SupportDefs.h"

enum : uint32 {
    kStartCommand = 'stgm',
    kStopCommand = 'psgm',
    kSpeedCommand = 'sslv',
    kZoomCommand = 'szlv',
    kGridCommand = 'stgd',
    kBackColorCommand = 'sbcl',
    kFrontColorCommand = 'sfcl',
    kRandomCommand = 'give',
    kKillCommand = 'kill',
    kSpecialCommand = 'spec',
    kAboutCommand = 'bout',
};
