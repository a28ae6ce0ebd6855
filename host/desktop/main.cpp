// The spotdiff program: the game in a window, or headless from a script.
#include <cstdio>

#include "host/desktop/HeadlessMain.h"
#include "host/desktop/Options.h"
#include "host/desktop/WindowHost.h"

int main(int argc, char** argv) {
    using namespace spotdiff;
    std::string error;
    std::optional<Options> options = parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "spotdiff: %s\n%s", error.c_str(), usageText());
        return 2;
    }
    if (options->help) {
        std::fputs(usageText(), stdout);
        return 0;
    }
    if (options->headless) return runHeadlessMain(argc, argv);
    return runWindow(*options);
}
