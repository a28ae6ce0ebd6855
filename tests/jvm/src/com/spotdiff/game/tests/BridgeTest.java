package com.spotdiff.game.tests;

import com.spotdiff.game.AndroidJNI;
import com.spotdiff.game.HostLog;
import com.spotdiff.game.Launcher;
import java.util.List;

/**
 * Every call the game makes into its host reaches its Java method with the right arguments,
 * and the native callbacks made from a Java thread take effect on the engine's next frame.
 * Runs with -Duser.language=fr.
 */
public final class BridgeTest {
    private BridgeTest() {}

    private static void onJavaThread(Runnable call) throws InterruptedException {
        Thread thread = new Thread(call, "host");
        thread.start();
        thread.join();
    }

    public static void main(String[] args) throws Exception {
        Probe.load();

        // Before any scene runs, scaling the view only tells the host.
        onJavaThread(() -> AndroidJNI.ScaleMyView("89"));
        Check.equal("100", Probe.state("ScalePixels"), "ScaleMyView waits for the next frame");
        Probe.runFrames(1);
        Check.equal("90", Probe.state("ScalePixels"), "ScaleMyView before any scene");
        Check.equal(List.of("java: AndroidJNI.taskbarRemoveCallback()"), HostLog.lines(),
                "ScaleMyView before any scene");

        HostLog.clear();
        Probe.launch(Check.tempFolder("spotdiff-jvm"));
        Check.equal(List.of("java: AppActivity.call_multilang(19)"), HostLog.lines(),
                "the launch on a French device");

        String[][] calls = {
            {"My_LanguageCodeIs", "26", "java: AppActivity.call_multilang(26)"},
            {"Open_Share_Sheet", "", "java: AndroidJNI.SaveImageAndroidJNI(Image_Save.png)"},
            {"ShowFullScreenAd", "", "java: InterstitialActivity.showInterstitialAd()"},
            {"getInstance", "", "java: AppActivity.getInstance()"},
            {"sendScreen", "Vantorra_LevelCompleted",
                "java: AnalyticsHelper.sendScreen(Vantorra_LevelCompleted)"},
        };
        for (String[] call : calls) {
            HostLog.clear();
            Check.isTrue(Probe.callGame(call[0], call[1]), call[0] + " is a game call");
            Check.equal(List.of(call[2]), HostLog.lines(), call[0]);
        }
        Check.equal("0", Probe.state("log:Failed to find static method of sendScreen"),
                "the analytics method is found");

        // A failed Chartboost ad asks for a full-screen one, on the engine thread.
        HostLog.clear();
        onJavaThread(AndroidJNI::chartBoostFailed);
        Check.equal(List.of(), HostLog.lines(), "chartBoostFailed waits for the next frame");
        Probe.runFrames(1);
        Check.equal(List.of("java: InterstitialActivity.showInterstitialAd()"), HostLog.lines(),
                "chartBoostFailed");

        // The runner's "host" command: made from a Java thread; returns once the call has.
        Check.isTrue(Launcher.hostCall("ScaleMyView", "89"), "hostCall ScaleMyView");
        Check.isTrue(Launcher.hostCall("getMountFilePath", "/mnt/obb"), "hostCall getMountFilePath");
        Check.isTrue(!Launcher.hostCall("NoSuchCallback", ""), "hostCall of an unknown name");
        Probe.runFrames(40);
        Check.equal("0.900000", Probe.state("sceneScaleY"), "the scene shrank to 0.9");
        Check.equal("0.9", Probe.state("store:Scale_Ratio"), "Scale_Ratio");
        Check.equal("/mnt/obb/QEL/", Probe.state("searchPath"), "mounted archive searched first");
        Check.equal("true", Probe.state("store:isObbLoaded"), "isObbLoaded");

        Check.finish("BridgeTest");
    }
}
