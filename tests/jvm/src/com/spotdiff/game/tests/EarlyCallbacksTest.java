package com.spotdiff.game.tests;

import com.spotdiff.game.AndroidJNI;
import com.spotdiff.game.HostLog;
import com.spotdiff.game.Launcher;
import java.awt.image.BufferedImage;
import java.io.File;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import javax.imageio.ImageIO;

/**
 * As a phone host starts the game: load the library, mount the archive and ask for the view
 * scale from a host thread, then start. Both calls must count for the first scene: the title's
 * background comes from the mount, and the view scale takes its no-scene road (ScalePixels 90,
 * one taskbarRemoveCallback).
 */
public final class EarlyCallbacksTest {
    private EarlyCallbacksTest() {}

    private static final int MOUNT_COLOUR = 0x00c8ff;  // no picture of the pack is this plain

    public static void main(String[] args) throws Exception {
        Launcher.loadNativeLibrary();
        Path work = Paths.get(Check.tempFolder("spotdiff-early"));
        Path mounted = work.resolve("obb");
        Files.createDirectories(mounted.resolve("QEL"));
        BufferedImage plain = new BufferedImage(1024, 768, BufferedImage.TYPE_INT_RGB);
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < 1024; ++x) plain.setRGB(x, y, MOUNT_COLOUR);
        ImageIO.write(plain, "png", mounted.resolve("QEL/Start_ipad.png").toFile());

        Thread host = new Thread(() -> {
            AndroidJNI.getMountFilePath(mounted.toString());
            AndroidJNI.ScaleMyView("89");
        }, "host");
        host.start();
        host.join();

        Path shot = work.resolve("title.png");
        Path dump = work.resolve("dump.json");
        Path script = work.resolve("start.txt");
        Files.write(script, ("frames 1\nscreenshot " + shot + "\ndump " + dump + "\n")
                .getBytes(StandardCharsets.UTF_8));
        int status = Launcher.runHeadless(new String[] {"spotdiff-jvm", "--headless",
            "--resources", System.getProperty("spotdiff.resources"),
            "--writable", work.resolve("writable").toString(), "--script", script.toString()});
        Check.equal(0, status, "runner exit status");

        BufferedImage title = ImageIO.read(new File(shot.toString()));
        Check.equal(Integer.toHexString(MOUNT_COLOUR),
                Integer.toHexString(title.getRGB(4, 4) & 0xffffff),
                "the title's background from the mount");
        String state = new String(Files.readAllBytes(dump), StandardCharsets.UTF_8);
        Check.isTrue(state.contains("\"ScalePixels\":90"), "ScalePixels 90 in the dump");
        Check.isTrue(state.contains("89 View Scale"), "the \"89 View Scale\" log line");
        long taskbar = HostLog.lines().stream()
                .filter(l -> l.equals("java: AndroidJNI.taskbarRemoveCallback()")).count();
        Check.equal(1L, taskbar, "taskbarRemoveCallback called once");
        Check.finish("EarlyCallbacksTest");
    }
}
