// SPDX-License-Identifier: MIT
// The desktop's class of an application's windows, made from its signature.

#include "platform/server/DesktopClass.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(DesktopClass, IsTheSignaturesLastPartAndItsInstanceTheSameInLowerCase) {
    struct Case {
        const char* signature;
        const char* instance;
        const char* className;
    } cases[] = {
        {"application/x-vnd.Moxcel", "moxcel", "Moxcel"},
        {"application/x-vnd.Moxcel-test", "moxcel-test", "Moxcel-test"},
        {"application/x-vnd.Vendor.Program", "program", "Program"},
        {"application/Moxcel", "moxcel", "Moxcel"},
        {"Moxcel", "moxcel", "Moxcel"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signature);
        const DesktopClass made = desktop_class(c.signature);
        EXPECT_EQ(made.instance, c.instance);
        EXPECT_EQ(made.className, c.className);
    }
}

} // namespace
} // namespace platform
