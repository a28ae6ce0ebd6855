package com.spotdiff.game;

/** The host's analytics: screens the player reached. */
public final class AnalyticsHelper {
    private AnalyticsHelper() {}

    public static void sendScreen(String screenName) {
        HostLog.call("AnalyticsHelper", "sendScreen", screenName);
    }
}
