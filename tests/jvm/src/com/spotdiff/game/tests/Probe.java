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

    /** The phone shell's GL ES 2 context, current on this thread; null when made, else why not. */
    static native String makeContext(int width, int height);

    static native void dropContext();

    /**
     * The frame drawn (glReadPixels) against the software renderer's drawing of the same list:
     * {mean, largest}, then {mean, largest} against the frame read the time before (-1 at first).
     * The pair, software left, is saved to pairPath. Render thread, between frames.
     */
    static native double[] frameAgainstSoftware(int width, int height, String pairPath);

    /** Level n's play scene is the launch's first scene. */
    static native void firstLevel(int n);

    /** Holds the game's time (the director paused) or lets it go; render thread. */
    static native void holdTime(boolean hold);

    /** Loads the library named by property spotdiff.library (the probe or the real one). */
    static void load() {
        Launcher.loadNativeLibrary();
    }
}
