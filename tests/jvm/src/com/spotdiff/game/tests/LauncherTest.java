package com.spotdiff.game.tests;

import com.spotdiff.game.HostLog;
import com.spotdiff.game.Launcher;

/**
 * The runner inside a VM: a script's "host" lines are made by Launcher.hostCall from a Java
 * thread (a silent fall-back to the native side would still scale the view, so the effects alone
 * cannot show it), and the game's calls into its host reach the Java classes.
 */
public final class LauncherTest {
    private LauncherTest() {}

    public static void main(String[] args) throws Exception {
        Launcher.loadNativeLibrary();
        String writable = Check.tempFolder("spotdiff-launcher");
        int status = Launcher.runHeadless(new String[] {"spotdiff-jvm", "--headless",
            "--resources", System.getProperty("spotdiff.resources"), "--writable", writable,
            "--script", System.getProperty("spotdiff.script")});
        Check.equal(0, status, "runner exit status");
        Check.equal(3, Launcher.hostCallsMade(), "the script's three host lines went through Java");
        Check.contains(HostLog.lines(), "java: InterstitialActivity.showInterstitialAd()",
                "chartBoostFailed's full-screen ad");
        Check.finish("LauncherTest");
    }
}
