package com.spotdiff.game;

/**
 * The game's side of a GL view. On a phone the app's renderer (a GLSurfaceView.Renderer) and its
 * view call these natives; on the desktop JVM the phone shell ({@link PhoneShell}) does, the same
 * way. Every one of them runs on the view's render thread, which is the game's own: the first
 * call, {@link #nativeStart}, makes it so. Touches and the back key arrive on the UI thread and are
 * handed over with the view's queueEvent.
 *
 * <p>Positions are the view's pixels, origin top-left; pointer ids are the MotionEvent's.
 */
public final class GameRenderer {
    private GameRenderer() {}

    /**
     * Starts the engine: the pack at resourceRoot (an unpacked folder; the archive comes later
     * through {@link AndroidJNI#getMountFilePath}) and every file the game writes (its store
     * among them) in filesFolder, the app's files folder. True when the game runs, also when it
     * ran already: a view made again for the same process (a recreated activity) goes on with
     * the running game, whose nativeSurfaceCreated takes the new view's context as a lost one.
     * False, with a log line, when a folder is empty. Call it from every onSurfaceCreated,
     * before nativeSurfaceCreated.
     */
    public static native boolean nativeStart(String resourceRoot, String filesFolder);

    /**
     * onSurfaceCreated, with the new context current. The first time the game launches; later
     * times mean the old context was lost, and the game draws on where it was.
     */
    public static native void nativeSurfaceCreated();

    /** onSurfaceChanged: the surface's size in pixels. */
    public static native void nativeSurfaceChanged(int width, int height);

    /** onDrawFrame: one step of the game, timed by the monotonic clock, drawn into the context. */
    public static native void nativeDrawFrame();

    /** A finger went down (ACTION_DOWN, ACTION_POINTER_DOWN). */
    public static native void nativeTouchDown(int pointerId, float x, float y);

    /** A finger moved (one call per pointer of an ACTION_MOVE). */
    public static native void nativeTouchMove(int pointerId, float x, float y);

    /** A finger went up (ACTION_UP, ACTION_POINTER_UP). */
    public static native void nativeTouchUp(int pointerId, float x, float y);

    /** The gesture was taken away (ACTION_CANCEL). */
    public static native void nativeTouchCancel(int pointerId, float x, float y);

    /** The back key (KEYCODE_BACK), pressed and released. */
    public static native void nativeBackPressed();

    /** The activity's onPause: the game pauses, goes quiet and writes its store before this returns. */
    public static native void nativePause();

    /** The activity's onResume. */
    public static native void nativeResume();

    /** onTrimMemory / onLowMemory: textures no scene uses go. */
    public static native void nativeLowMemory();

    /** The view goes for good (with its context still current): the game ends, its store written. */
    public static native void nativeStop();
}
