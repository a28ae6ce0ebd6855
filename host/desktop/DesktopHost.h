// Stand-ins for the host application when no Java VM loaded the game (the SDL program, the
// headless runner, tests): every call the game makes into its host through the engine's bridge
// is answered here, so nothing fails and each call leaves a log line. The desktop host registers
// them when a session starts; the game itself knows only the bridge.
#pragma once

namespace spotdiff {

class DesktopHost {
  public:
    // Registers the stand-ins with the engine's host bridge, putting back any that were replaced
    // or removed since. Any thread.
    static void install();
};

}  // namespace spotdiff
