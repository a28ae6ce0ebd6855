// The headless runner that the JVM launcher (Launcher.runHeadless) runs inside the VM. A desktop
// build links the desktop host's own runner (host/desktop/HeadlessMain.cpp defines this, the same
// function `spotdiff --headless` runs); a phone build links NoHeadlessRunner.cpp instead.
#pragma once

// Runs the runner with the given command line (argv[0] is the program name) on the calling
// thread, which becomes the engine thread; returns the process exit status.
int runHeadlessMain(int argc, char** argv);
