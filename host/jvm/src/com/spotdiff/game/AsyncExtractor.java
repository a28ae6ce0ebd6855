package com.spotdiff.game;

/** Opens the game's resource archive; the key to it is a build setting of the native library. */
public final class AsyncExtractor {
    /** The archive key, three decimal digits. */
    public native String getKeyValue();
}
