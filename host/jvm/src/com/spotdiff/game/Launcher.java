package com.spotdiff.game;

import java.util.concurrent.atomic.AtomicInteger;

/**
 * The desktop JVM host: loads the game's native library and runs the same headless runner as
 * "spotdiff --headless", with the same options and scripts.
 *
 * <p>A script's "host NAME [ARGUMENT]" line comes back here through {@link #hostCall}: the
 * callback is made from a Java thread of its own, as a phone host makes it, and the script goes
 * on once the call has returned.
 */
public final class Launcher {
    private static final AtomicInteger hostCallsMade = new AtomicInteger();

    private Launcher() {}

    /**
     * Runs the headless runner with a whole command line, program name first (the rest as for
     * "spotdiff --headless"). Returns the exit status.
     */
    public static native int runHeadless(String[] argv);

    /** The launcher script passes its own path in property spotdiff.program. */
    public static void main(String[] args) {
        loadNativeLibrary();
        String[] argv = new String[args.length + 1];
        argv[0] = System.getProperty("spotdiff.program", "spotdiff-jvm");
        System.arraycopy(args, 0, argv, 1, args.length);
        System.exit(runHeadless(argv));
    }

    /** Loads libspotdiff_jni: from the path in property spotdiff.library, else the library path. */
    public static void loadNativeLibrary() {
        String path = System.getProperty("spotdiff.library");
        if (path != null && !path.isEmpty()) {
            System.load(path);
        } else {
            System.loadLibrary("spotdiff_jni");
        }
    }

    /**
     * Calls the native callback named name (with argument where it takes one) on a new Java
     * thread and waits for it to return. Returns false when name is not a callback.
     */
    public static boolean hostCall(String name, String argument) {
        Runnable call = callbackFor(name, argument == null ? "" : argument);
        if (call == null) return false;
        Thread thread = new Thread(call, "host-callback " + name);
        thread.start();
        boolean interrupted = false;
        while (true) {
            try {
                thread.join();
                break;
            } catch (InterruptedException e) {
                interrupted = true;  // the callback must finish before the script goes on
            }
        }
        if (interrupted) Thread.currentThread().interrupt();
        hostCallsMade.incrementAndGet();
        return true;
    }

    /**
     * How many callbacks {@link #hostCall} has made so far: without a VM, or when this class
     * cannot be found, the runner calls the natives' effects directly and this stays 0.
     */
    public static int hostCallsMade() {
        return hostCallsMade.get();
    }

    private static Runnable callbackFor(String name, String argument) {
        switch (name) {
            case "ScaleMyView": return () -> AndroidJNI.ScaleMyView(argument);
            case "getMountFilePath": return () -> AndroidJNI.getMountFilePath(argument);
            case "saveShareCallback": return AndroidJNI::saveShareCallback;
            case "isAdColonyAdAvailable": return AndroidJNI::isAdColonyAdAvailable;
            case "AdColonyVideoShown": return AndroidJNI::AdColonyVideoShown;
            case "chartBoostClosed": return AndroidJNI::chartBoostClosed;
            case "chartBoostFailed": return AndroidJNI::chartBoostFailed;
            case "interstialAdClosed": return AndroidJNI::interstialAdClosed;
            case "getKeyValue": return () -> new AsyncExtractor().getKeyValue();
            default: return null;
        }
    }
}
