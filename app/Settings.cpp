// SPDX-License-Identifier: MIT
#include "app/Settings.h"

#include "app/SettingDefaults.h"

std::atomic<int32> speed{kSettingDefaults.speed};
std::atomic<int32> zoom{kSettingDefaults.zoom};
std::atomic<bool> grid{kSettingDefaults.grid};

BRect ScreenResolution(0, 0, -1, -1);
std::mutex screenResolutionLock;
