#include "engine/World.h"

#include <cstdio>

Board world;

void cell::makeAlive() {
    alive = true;
    static const char kLine[] = "MAKING ALIVE\n";
    // Holding the stream's lock across write and flush keeps the line one write call.
    flockfile(stdout);
    fwrite(kLine, 1, sizeof(kLine) - 1, stdout);
    fflush(stdout);
    funlockfile(stdout);
}
