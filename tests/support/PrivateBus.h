// SPDX-License-Identifier: MIT
#pragma once

// A session bus of the test's own (dbus-daemon --session) with the tests' fake file chooser
// portal on it (tests/support/FakePortal.cpp), so that no test ever reaches the desktop's.
//
// The test's thread only. Both programs end with the object, or with the test process.

#include "tests/support/ChildProcess.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace test_support {

class PrivateBus {
public:
    // Starts the bus, and the fake portal on it when `fakePortal` names its program; check
    // IsValid() and Problem().
    explicit PrivateBus(const std::string& fakePortal = {});
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    bool IsValid() const { return fProblem.empty(); }
    const std::string& Problem() const { return fProblem; }
    // As DBUS_SESSION_BUS_ADDRESS takes it.
    const std::string& Address() const { return fAddress; }

    // What the fake portal does with the calls from now on: "choose PATH", "cancel", "never".
    void SetAnswer(const std::string& answer);
    // One line per call the fake portal got, oldest first.
    std::vector<std::string> Calls() const;

private:
    std::string fProblem;
    std::string fAddress;
    std::filesystem::path fFolder;
    std::unique_ptr<ChildProcess> fBus;
    std::unique_ptr<ChildProcess> fPortal;
};

} // namespace test_support
