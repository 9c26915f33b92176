// SPDX-License-Identifier: MIT
#include "platform/translation/Resources.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

using platform::find_resource;
using platform::Resource;
using platform::ResourceTable;

const uint8 kFirst[] = {1, 2, 3};
const uint8 kSecond[] = {4, 5};

const Resource kTable[] = {
    {platform::four_char_code("bits"), 700, "first", kFirst, sizeof kFirst},
    {platform::four_char_code("TEXT"), 701, "second", kSecond, sizeof kSecond},
};

TEST(Resources, FourCharCodeReadsBigEndian) {
    EXPECT_EQ(platform::four_char_code("bits"), 0x62697473u);
    EXPECT_EQ(platform::four_char_code("\xff\x01\x02\x03"), 0xff010203u);
}

TEST(Resources, FindsWhatATableHoldsWhileItLives) {
    EXPECT_EQ(find_resource("first"), nullptr);
    {
        ResourceTable table(kTable);
        const Resource* second = find_resource("second");
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second, &kTable[1]);
        EXPECT_EQ(second->type, platform::four_char_code("TEXT"));
        EXPECT_EQ(second->id, 701);
        EXPECT_EQ(find_resource("first"), &kTable[0]);
        EXPECT_EQ(find_resource("firs"), nullptr) << "a prefix is not the name";
        EXPECT_EQ(find_resource(""), nullptr);
        EXPECT_EQ(find_resource(nullptr), nullptr);
    }
    EXPECT_EQ(find_resource("first"), nullptr) << "the table left the registry with its object";
}

TEST(Resources, TheLatestTableWinsAndTheOtherRemainsAfterItGoes) {
    const Resource shadow[] = {{platform::four_char_code("bits"), 9, "first", kSecond, 2}};
    ResourceTable older(kTable);
    {
        ResourceTable newer(shadow);
        EXPECT_EQ(find_resource("first"), &shadow[0]);
    }
    EXPECT_EQ(find_resource("first"), &kTable[0]);

    // Removing a table from the middle of the list keeps those on either side.
    auto first = std::make_unique<ResourceTable>(shadow);
    auto middle = std::make_unique<ResourceTable>(kTable);
    const Resource last[] = {{platform::four_char_code("bits"), 10, "last", kFirst, 3}};
    ResourceTable third(last);
    // Until now middle's kTable hid the "first" in shadow. With it gone the search must reach
    // shadow, which was registered after older, and still find the entry in third.
    middle.reset();
    EXPECT_EQ(find_resource("first"), &shadow[0]);
    EXPECT_EQ(find_resource("last"), &last[0]);
    first.reset();
    EXPECT_EQ(find_resource("first"), &kTable[0]);
}

// Tables come and go on several threads while others look names up: the registry must stay
// whole (ThreadSanitizer sees any unguarded access).
TEST(Resources, TablesComeAndGoWhileOthersLookUp) {
    auto work = std::async(std::launch::async, [] {
        // Stays registered until the threads have joined, so the reader must find "second" at any
        // moment.
        ResourceTable steady(kTable);
        std::atomic<bool> stop = false;
        std::atomic<int> wrong = 0;
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([t, &wrong] {
                std::string name = "thread" + std::to_string(t);
                // Each thread registers a name no other table has, so its own entry is the only
                // right answer even while the others register and leave.
                const Resource own[] = {{0, t, name.c_str(), kFirst, sizeof kFirst}};
                for (int i = 0; i < 2000; ++i) {
                    ResourceTable table(own);
                    if (find_resource(name.c_str()) != &own[0])
                        ++wrong;
                }
            });
        }
        std::thread reader([&] {
            while (!stop) {
                if (find_resource("second") != &kTable[1])
                    ++wrong;
            }
        });
        for (std::thread& thread : threads)
            thread.join();
        // The reader is stopped only after the writers are done, so its lookups can overlap their
        // changes.
        stop = true;
        reader.join();
        return wrong.load();
    });
    // A watchdog: a deadlock becomes a failure instead of a hang.
    if (work.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        // Aborting is needed here: a future from std::async waits for its task in its destructor,
        // so returning with a failure would hang as well.
        std::fprintf(stderr, "the registry test hung\n");
        std::abort();
    }
    EXPECT_EQ(work.get(), 0);
}

} // namespace
