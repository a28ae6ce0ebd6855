// The page's answers to the host calls the game makes (the share sheet, the language, ads and
// analytics): what a phone's activity would do, done with what a browser has.
#pragma once

namespace spotdiff {

class WebHost {
  public:
    // Registers the stand-ins with the engine's host bridge. Engine thread, after the start.
    static void install();
};

}  // namespace spotdiff
