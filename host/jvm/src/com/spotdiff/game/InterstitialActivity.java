package com.spotdiff.game;

/** The activity that shows full-screen ads. */
public final class InterstitialActivity {
    private InterstitialActivity() {}

    public static void showInterstitialAd() {
        HostLog.call("InterstitialActivity", "showInterstitialAd");
    }
}
