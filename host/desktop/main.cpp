// The spotdiff program: the game in a window, or headless from a script.
#include "host/desktop/HeadlessMain.h"
#include "host/desktop/Options.h"
#include "host/desktop/WindowHost.h"

int main(int argc, char** argv) {
    using namespace spotdiff;
    int status = 0;
    std::optional<Options> options = parseOptionsOrExit(argc, argv, status);
    if (!options) return status;
    if (options->headless) return runHeadlessMain(argc, argv);
    return runWindow(*options);
}
