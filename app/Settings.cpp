// SPDX-License-Identifier: MIT
#include "app/Settings.h"

std::atomic<int32> speed{500000};
std::atomic<int32> zoom{15};
std::atomic<bool> grid{true};

BRect ScreenResolution(0, 0, -1, -1);
std::mutex screenResolutionLock;
