package com.spotdiff.game.tests;

import com.spotdiff.game.AndroidJNI;
import com.spotdiff.game.HostLog;

/** A Java thread drives the native callbacks thousands of times while the engine runs frames. */
public final class CallbackThreadTest {
    private CallbackThreadTest() {}

    public static void main(String[] args) throws Exception {
        Probe.load();
        Probe.launch(Check.tempFolder("spotdiff-jvm"));
        HostLog.clear();
        final int rounds = 2000;  // about 8 log lines a round must fit the log's ring
        Thread host = new Thread(() -> {
            for (int i = 0; i < rounds; ++i) {
                AndroidJNI.ScaleMyView(Integer.toString(80 + i % 20));
                AndroidJNI.getMountFilePath("/obb/" + i);
                if (i % 2 == 0) AndroidJNI.AdColonyVideoShown();
                else AndroidJNI.isAdColonyAdAvailable();
                AndroidJNI.chartBoostClosed();
                AndroidJNI.interstialAdClosed();
                AndroidJNI.saveShareCallback();
                if (i % 100 == 0) AndroidJNI.chartBoostFailed();
            }
        }, "host");
        host.start();
        int frames = 0;
        while (host.isAlive()) {
            Probe.runFrames(1);
            ++frames;
        }
        host.join();
        Probe.runFrames(40);

        Check.isTrue(frames > 0, "frames ran while the host called");
        Check.equal(Integer.toString(80 + (rounds - 1) % 20 + 1), Probe.state("ScalePixels"),
                "the last ScaleMyView wins");
        Check.equal("/obb/" + (rounds - 1) + "/QEL/", Probe.state("searchPath"), "last mount");
        Check.equal("true", Probe.state("store:isAdColonyAdAvailable"), "last ad news (odd round)");
        Check.equal(Integer.toString(rounds), Probe.state("log:Sharing Done"), "every share callback");
        Check.equal(Integer.toString(rounds), Probe.state("log:Chartboost Ad Is Closed"),
                "every Chartboost callback");
        long ads = HostLog.lines().stream()
                .filter(l -> l.equals("java: InterstitialActivity.showInterstitialAd()")).count();
        Check.equal((long) (rounds / 100), ads, "one full-screen ad per failed Chartboost ad");
        Check.finish("CallbackThreadTest");
    }
}
