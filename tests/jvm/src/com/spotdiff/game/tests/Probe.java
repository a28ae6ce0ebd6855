package com.spotdiff.game.tests;

import com.spotdiff.game.Launcher;

/** Test-only natives (tests/jvm/probe) that drive the engine from Java. */
final class Probe {
    private Probe() {}

    /** Store and writable folder in dir, then the game's launch (first scene: an empty one). */
    static native void launch(String dir);

    /** n frames of 1/60 s on this thread, which is the engine's. */
    static native void runFrames(int n);

    /** One of the game's outgoing calls; false for an unknown name. */
    static native boolean callGame(String call, String argument);

    static native String state(String what);

    /** Loads the library named by property spotdiff.library (the probe or the real one). */
    static void load() {
        Launcher.loadNativeLibrary();
    }
}
