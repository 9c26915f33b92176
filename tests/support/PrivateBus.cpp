// SPDX-License-Identifier: MIT
#include "tests/support/PrivateBus.h"

#include <cstdlib>
#include <fstream>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace test_support {

namespace {

// The first line a child writes to the pipe, waiting at most 10 s for it.
std::string first_line(int fd) {
    std::string line;
    for (;;) {
        pollfd wait{fd, POLLIN, 0};
        if (poll(&wait, 1, 10'000) <= 0)
            return {};
        char c = 0;
        if (read(fd, &c, 1) != 1)
            return {};
        if (c == '\n')
            return line;
        line += c;
    }
}

std::unique_ptr<ChildProcess> start_reading(ChildProcess::Options options, std::string* line,
                                            std::string* problem) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        *problem = "no pipe";
        return nullptr;
    }
    options.outputFd = ends[1];
    options.stopSignal = SIGTERM;
    std::unique_ptr<ChildProcess> child = ChildProcess::Start(options, problem);
    close(ends[1]);
    if (child)
        *line = first_line(ends[0]);
    close(ends[0]);
    if (child && line->empty())
        *problem = options.program + " said nothing within 10 s";
    return child;
}

} // namespace

PrivateBus::PrivateBus(const std::string& fakePortal) {
    char folder[] = "/tmp/moxcel-bus-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        fProblem = "no temporary folder";
        return;
    }
    fFolder = folder;
    ChildProcess::Options bus;
    bus.program = "dbus-daemon";
    bus.arguments = {"--session", "--nofork", "--nosyslog", "--print-address"};
    bus.errorPath = (fFolder / "bus.err").string();
    fBus = start_reading(bus, &fAddress, &fProblem);
    if (!IsValid() || fakePortal.empty())
        return;
    SetAnswer("cancel");
    ChildProcess::Options portal;
    portal.program = fakePortal;
    portal.arguments = {fAddress, (fFolder / "calls").string(), (fFolder / "answer").string()};
    portal.errorPath = (fFolder / "portal.err").string();
    std::string ready;
    fPortal = start_reading(portal, &ready, &fProblem);
    if (IsValid() && ready != "ready")
        fProblem = "the fake portal said '" + ready + "'";
}

PrivateBus::~PrivateBus() {
    fPortal.reset();
    fBus.reset();
    std::error_code ignored;
    if (!fFolder.empty())
        std::filesystem::remove_all(fFolder, ignored);
}

void PrivateBus::SetAnswer(const std::string& answer) {
    const std::filesystem::path path = fFolder / "answer";
    const std::filesystem::path next = fFolder / "answer.next";
    std::ofstream(next) << answer << '\n';
    // Renamed into place, so that the portal never reads half of it.
    std::filesystem::rename(next, path);
}

std::vector<std::string> PrivateBus::Calls() const {
    std::vector<std::string> calls;
    std::ifstream file(fFolder / "calls");
    for (std::string line; std::getline(file, line);)
        calls.push_back(line);
    return calls;
}

} // namespace test_support
