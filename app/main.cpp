// SPDX-License-Identifier: MIT
#include "app/CommandLine.h"
#include "app/Moxcel.h"
#include "engine/BoardProtocol.h"
#include "platform/support/LineWriter.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    // First of all, so that a quit signal in the first moments is an orderly quit too.
    BApplication::PrepareProcess();
    const CommandLine commandLine = readCommandLine(argc, argv, std::cout, std::cerr);
    if (commandLine.exitStatus)
        return *commandLine.exitStatus;
    // Before any thread could write one.
    if (commandLine.quiet)
        platform::LineWriter::StandardOutput().Mute();
    // The FILE argument is read once the application watches for quit signals and shows its
    // windows: a FIFO or a pipe that stays open holds up nothing.
    new quindleApp(commandLine.filePath, commandLine.showReadout);
    const status_t ran = be_app->Run();
    if (be_app != nullptr)
        delete be_app;
    // A start that failed has already said why on stderr.
    return (ran != B_OK || life_sem < 0 || compute_sem < 0) ? EXIT_FAILURE : 0;
}
