// Stands in for GlesSurface.cpp where the build found no GL ES 2 library.
#include <cstdio>

#include "host/desktop/GlesSurface.h"

namespace spotdiff {

void prepareGlesWindow() {}

std::unique_ptr<engine::Renderer> openGlesWindow(SDL_Window*) {
    std::fprintf(stderr, "spotdiff: this build has no GL ES renderer\n");
    return nullptr;
}

}  // namespace spotdiff
