// The headless runner as a function, so that both the `spotdiff` program and
// the JVM launcher (through libspotdiff_jni.so) run the very same runner.
#pragma once

// Runs `spotdiff --headless` with the given command line (argv[0] is the
// program name); returns the process exit status. Must be called on the thread
// that will run the engine's frames. Defined by the runner (spotdiff_host).
int runHeadlessMain(int argc, char** argv);
