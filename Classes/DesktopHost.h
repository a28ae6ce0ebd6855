// Stand-ins for the host application when no Java VM loaded the game (the SDL
// program, the headless runner, tests): every call the game makes into its host
// is answered here, so nothing fails and each call leaves a log line.
#pragma once

class DesktopHost {
  public:
    // Registers the stand-ins with the engine's host bridge; safe to call again.
    static void install();
};
