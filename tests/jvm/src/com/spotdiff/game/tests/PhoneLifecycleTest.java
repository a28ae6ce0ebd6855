package com.spotdiff.game.tests;

import com.spotdiff.game.GameRenderer;
import com.spotdiff.game.HostLog;
import java.awt.image.BufferedImage;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.util.HashSet;
import java.util.Map;
import java.util.Set;
import java.util.TreeMap;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import javax.imageio.ImageIO;

/**
 * What a phone does to a level in play, through the phone shell: the GL context lost and made
 * again, the app sent to the background and brought back (its context let go meanwhile, as a GL
 * view does), the store read from its file right after a pause, the share capture through the GL
 * view's renderer, low memory, the back key.
 */
public final class PhoneLifecycleTest {
    private PhoneLifecycleTest() {}

    private static final double[] OWL = {162, 538};  // one of level 2's differences
    private static final double[] MAGNET = {429, 44};
    private static final double[] PAUSE_BUTTON = {950, 725};
    private static final double[] SHARE = {346, 380};  // on the pause popup

    public static void main(String[] args) throws Exception {
        Phone phone = new Phone("phone-lifecycle", 1280, 720, 2);
        phone.waitGame(2.5);  // a play scene takes taps 2.2 s after it was built
        phone.tap(OWL[0], OWL[1]);
        phone.waitGame(1);

        contextLostMidLevel(phone);
        pauseAndResumeKeepTheClock(phone);
        activityMadeAgain(phone);
        storeFileAfterPause(phone);

        shareFromThePausePopup(phone);

        phone.shell.lowMemory();
        phone.shell.waitFrames(2);
        Check.equal("1", phone.shell.onRenderThread(() -> Probe.state("log:unused textures let go")),
                "the low-memory call reached the game");
        phone.screen("after-low-memory");

        phone.shell.backPressed();
        phone.waitGame(1.5);
        Check.isTrue(Phone.shows(phone.dump(), "Level_Selection"), "the back key leaves the level");

        phone.shell.stop();
        Check.finish("PhoneLifecycleTest");
    }

    // Time is held across the loss, so the frames on both sides draw one state: the new
    // context, with every texture uploaded again, must show exactly what the old one did.
    private static void contextLostMidLevel(Phone phone) throws Exception {
        phone.shell.onRenderThread(() -> {
            Probe.holdTime(true);
            return null;
        });
        phone.shell.waitFrames(2);
        String before = phone.dump();
        phone.screen("before-loss");
        phone.shell.loseContext();
        phone.shell.waitFrames(1);
        String after = phone.dump();
        double[] d = phone.screen("after-loss");
        phone.shell.onRenderThread(() -> {
            Probe.holdTime(false);
            return null;
        });

        Check.isTrue(Phone.shows(after, "PlayArea"), "still in the level after the loss");
        for (String field : new String[] {"whichLevel", "foundCount", "clock"})
            Check.equal(Phone.field(before, field), Phone.field(after, field), field + " across the loss");
        Check.equal(1, Phone.field(after, "foundCount"), "the find made before the loss");
        Check.isTrue(d[2] == 0 && d[3] == 0, "the frame after the loss is the frame before it (mean "
                + d[2] + ", largest " + d[3] + ")");
    }

    private static void pauseAndResumeKeepTheClock(Phone phone) throws Exception {
        phone.shell.onPause();
        int paused = Phone.field(phone.dump(), "clock");
        double pausedAt = phone.gameTime();
        long frames = phone.shell.framesDrawn();
        Thread.sleep(1500);
        Check.equal(frames, phone.shell.framesDrawn(), "no frames while paused");
        Check.equal(paused, Phone.field(phone.dump(), "clock"), "the clock stands in the background");

        phone.shell.onResume();
        phone.shell.waitFrames(1);
        // The clock and the game's time in one turn of the render thread, a few frames on.
        String[] now = phone.shell.onRenderThread(
                () -> new String[] {Probe.state("dump"), Probe.state("time")});
        int resumed = Phone.field(now[0], "clock");
        double since = Double.parseDouble(now[1]) - pausedAt;
        Check.isTrue(since < 0.5, "the 1.5 s in the background are no game time (" + since + " s)");
        Check.isTrue(resumed <= paused && paused - resumed <= since / 0.1 + 1,
                "the clock goes on from where it stood (" + paused + " then " + resumed + " after "
                        + since + " s)");
        phone.screen("after-resume");  // on the context made for the resume
        phone.waitGame(1);
        int later = Phone.field(phone.dump(), "clock");
        Check.isTrue(resumed - later >= 8, "the clock runs again (" + resumed + " then " + later + ")");
    }

    // A new view, with its own render thread and context, goes on with the running game.
    private static void activityMadeAgain(Phone phone) throws Exception {
        String before = phone.dump();
        phone.newActivity("phone-lifecycle, made again");
        phone.shell.waitFrames(2);
        String after = phone.dump();
        Check.isTrue(Phone.shows(after, "PlayArea"), "still in the level in the new view");
        for (String field : new String[] {"whichLevel", "foundCount"})
            Check.equal(Phone.field(before, field), Phone.field(after, field), field + " in the new view");
        int clock = Phone.field(after, "clock");
        Check.isTrue(clock <= Phone.field(before, "clock") && clock > Phone.field(before, "clock") - 10,
                "the clock goes on in the new view (" + Phone.field(before, "clock") + " then " + clock + ")");
        phone.screen("new-view");
    }

    // A power spends one of its uses in the frame just before the pause, and the file holds the
    // count as soon as onPause returns (the process may be killed in the background).
    private static void storeFileAfterPause(Phone phone) throws Exception {
        Map<String, Integer> before = powers(storeOf(phone.dump()));
        float x = (float) (MAGNET[0] * phone.shell.width() / 1024.0);
        float y = (float) ((768 - MAGNET[1]) * phone.shell.height() / 768.0);
        phone.shell.queueEvent(() -> {
            GameRenderer.nativeTouchDown(0, x, y);
            GameRenderer.nativeTouchUp(0, x, y);
            GameRenderer.nativeDrawFrame();
        });
        phone.shell.onPause();  // queued right behind: no frame comes between
        String file = new String(Files.readAllBytes(phone.writable.resolve("UserDefault.xml")),
                StandardCharsets.UTF_8);
        Map<String, Integer> memory = powers(storeOf(phone.dump()));
        Check.isTrue(!memory.isEmpty(), "power counts in the store");
        Check.isTrue(!memory.equals(before), "the magnet spent a use (" + before + " then " + memory + ")");
        Check.equal(memory, powers(file), "the store's file after the pause");
        phone.shell.onResume();
    }

    // The share capture draws through the GL view's own renderer, into an off-screen target of
    // the current context, and hands the saved picture to the host.
    private static void shareFromThePausePopup(Phone phone) throws Exception {
        Check.equal("gles", phone.shell.onRenderThread(() -> Probe.state("renderer")),
                "render textures draw with the view's renderer");
        phone.tap(PAUSE_BUTTON[0], PAUSE_BUTTON[1]);
        phone.waitGame(0.4);
        Check.isTrue(Phone.shows(phone.dump(), "LevelPause"), "the pause popup");
        phone.tap(SHARE[0], SHARE[1]);
        phone.shell.waitFrames(2);
        Check.contains(HostLog.lines(), "java: AndroidJNI.SaveImageAndroidJNI(Image_Save.png)",
                "the share sheet asked for");
        BufferedImage shared = ImageIO.read(phone.writable.resolve("Image_Save.png").toFile());
        Set<Integer> colours = new HashSet<>();
        for (int y = 0; y < shared.getHeight(); y += 7)
            for (int x = 0; x < shared.getWidth(); x += 7) colours.add(shared.getRGB(x, y));
        Check.isTrue(colours.size() > 500, "the shared picture shows the level (" + colours.size()
                + " colours in a sample)");
        phone.waitGame(1.9);  // the popup's buttons are off for 1.8 s after a share
        phone.shell.backPressed();  // with the pause popup open, the back key resumes the level
        phone.waitGame(0.5);
        Check.isTrue(!Phone.shows(phone.dump(), "LevelPause"), "the back key closed the pause popup");
    }

    private static String storeOf(String dump) {
        int at = dump.indexOf("\"store\":{");
        return at < 0 ? "" : dump.substring(at, dump.indexOf('}', at));
    }

    // Power%d counts, from a dump's store ("Power1":3) or the store's file (key="Power1">3<).
    private static Map<String, Integer> powers(String text) {
        Map<String, Integer> out = new TreeMap<>();
        Matcher m = Pattern.compile("\"?(Power[0-9]+)\"?(?::|>)(-?[0-9]+)").matcher(text.replace("key=\"", "\""));
        while (m.find()) out.put(m.group(1), Integer.valueOf(m.group(2)));
        return out;
    }
}
