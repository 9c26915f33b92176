#pragma once

// The control panel's command codes, as multi-character constants: 'stgm' is 0x7374676d.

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
