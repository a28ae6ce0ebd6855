package com.spotdiff.game;

/**
 * The host bridge: static methods the game calls, and the game's native callbacks. On a phone
 * these open the share sheet and drive the banner; on the desktop JVM they only report the call.
 */
public final class AndroidJNI {
    private AndroidJNI() {}

    /** The game saved its screenshot under this name in its writable folder; share it. */
    public static void SaveImageAndroidJNI(String fileName) {
        HostLog.call("AndroidJNI", "SaveImageAndroidJNI", fileName);
    }

    /** The game was asked to scale its view before it had a scene to scale. */
    public static void taskbarRemoveCallback() {
        HostLog.call("AndroidJNI", "taskbarRemoveCallback");
    }

    // Native callbacks. Each returns at once; the game carries the effect out on its own thread
    // at the start of its next frame.

    /** Scales the game view vertically to (pixels + 1) percent of its height. */
    public static native void ScaleMyView(String pixels);

    /** The resource archive is mounted at path; the game looks in path + "/QEL" first. */
    public static native void getMountFilePath(String path);

    public static native void saveShareCallback();

    public static native void isAdColonyAdAvailable();

    public static native void AdColonyVideoShown();

    public static native void chartBoostClosed();

    public static native void chartBoostFailed();

    public static native void interstialAdClosed();
}
