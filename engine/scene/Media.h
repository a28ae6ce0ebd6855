// Connects the picture, font and sound loaders to the file search paths.
// Hosts call this once at start-up, before the first scene is made.
#pragma once

namespace engine {

void installMediaLoaders();

}  // namespace engine
