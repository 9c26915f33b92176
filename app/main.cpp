#include "app/Moxcel.h"
#include "engine/BoardProtocol.h"

#include <cstdlib>

int main() {
    // First of all, so that a quit signal in the first moments is an orderly quit too.
    BApplication::PrepareProcess();
    new quindleApp;
    const status_t ran = be_app->Run();
    if (be_app != nullptr)
        delete be_app;
    // A start that failed has already said why on stderr.
    return (ran != B_OK || life_sem < 0 || compute_sem < 0) ? EXIT_FAILURE : 0;
}
