package com.spotdiff.game;

/** The host activity: told the game's language, and handed out as the activity instance. */
public final class AppActivity {
    private static final AppActivity instance = new AppActivity();

    private AppActivity() {}

    /** The game's language id, as decimal text. */
    public static void call_multilang(String languageId) {
        HostLog.call("AppActivity", "call_multilang", languageId);
    }

    public static AppActivity getInstance() {
        HostLog.call("AppActivity", "getInstance");
        return instance;
    }
}
