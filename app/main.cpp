#include "app/Moxcel.h"
#include "engine/Semaphores.h"

#include <cstdlib>

int main() {
    new quindleApp;
    be_app->Run();
    if (be_app != nullptr)
        delete be_app;
    // A start that could not create its semaphores has already said why on stderr.
    return (life_sem < 0 || compute_sem < 0) ? EXIT_FAILURE : 0;
}
