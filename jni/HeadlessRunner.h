// The headless runner that the JVM launcher (Launcher.runHeadless, jni/LauncherNatives.cpp) runs
// inside the VM: the desktop host defines it (host/desktop/HeadlessMain.cpp, the same function
// `spotdiff --headless` runs). A phone build has neither the launcher's native nor the runner.
#pragma once

// Runs the runner with the given command line (argv[0] is the program name) on the calling
// thread, which becomes the engine thread; returns the process exit status.
int runHeadlessMain(int argc, char** argv);
