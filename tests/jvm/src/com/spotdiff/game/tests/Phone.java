package com.spotdiff.game.tests;

import com.spotdiff.game.PhoneShell;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * The phone shell's tests share this: a shell on the probe's context without a window, and
 * what they read of the game through it, always on its render thread.
 */
final class Phone {
    /** The exit status CTest takes for a skip. */
    static final int SKIPPED = 77;

    PhoneShell shell;
    final Path work;
    final Path writable;
    private final Path pictures;
    private final int width;
    private final int height;

    /**
     * A started view of width x height pixels over the pack in property spotdiff.resources,
     * whose launch runs level firstLevel (0: the title screen); the pairs it compares go to
     * property spotdiff.pictures. Pausing lets the context go, as a GL view does by default. Exits with SKIPPED, saying why,
     * where no GL ES 2 context can be had.
     */
    Phone(String name, int width, int height, int firstLevel) throws Exception {
        Probe.load();
        if (firstLevel > 0) Probe.firstLevel(firstLevel);
        work = Paths.get(Check.tempFolder("spotdiff-" + name));
        writable = work.resolve("files");
        pictures = Paths.get(System.getProperty("spotdiff.pictures", work.toString()), name);
        Files.createDirectories(pictures);
        this.width = width;
        this.height = height;
        shell = newView(name);
    }

    /**
     * The activity made again: the old view paused and gone, a new one (its own render thread
     * and context) started over the running game, then resumed.
     */
    void newActivity(String name) throws Exception {
        shell.onPause();
        shell.detach();
        shell = newView(name);
        shell.onResume();
    }

    private PhoneShell newView(String name) throws Exception {
        PhoneShell.GlContext context = new PhoneShell.GlContext() {
            @Override
            public String create(int w, int h) {
                return Probe.makeContext(w, h);
            }

            @Override
            public void destroy() {
                Probe.dropContext();
            }

            @Override
            public void swap() {}
        };
        PhoneShell view = new PhoneShell(context, System.getProperty("spotdiff.resources"),
                writable.toString(), width, height);
        try {
            view.start();
        } catch (IllegalStateException e) {
            if (!e.getMessage().startsWith("no GL ES 2 context")) throw e;
            System.out.println(name + ": skipped, " + e.getMessage());
            System.exit(SKIPPED);
        }
        return view;
    }

    String dump() throws Exception {
        return shell.onRenderThread(() -> Probe.state("dump"));
    }

    double gameTime() throws Exception {
        return Double.parseDouble(shell.onRenderThread(() -> Probe.state("time")));
    }

    /** Waits in real time until the game's clock has gone on by seconds (whatever the pace). */
    void waitGame(double seconds) throws Exception {
        double until = gameTime() + seconds;
        while (gameTime() < until) Thread.sleep(10);
    }

    /** A tap at a design point (origin bottom-left, 1024 x 768), in the view's pixels, from this thread. */
    void tap(double x, double y) throws Exception {
        float px = (float) (x * shell.width() / 1024.0);
        float py = (float) ((768 - y) * shell.height() / 768.0);
        shell.touchDown(0, px, py);
        shell.touchUp(0, px, py);
        shell.waitFrames(2);
    }

    /**
     * The frame on screen read back and checked against the software renderer (within the GL ES
     * tests' mean of one level). Returns {mean, largest, mean and largest against the frame read
     * before}.
     */
    double[] screen(String name) throws Exception {
        String pair = pictures.resolve(name + ".png").toString();
        double[] d = shell.onRenderThread(
                () -> Probe.frameAgainstSoftware(shell.width(), shell.height(), pair));
        System.out.printf("%-12s against software: mean %.3f, largest %.0f%n", name, d[0], d[1]);
        Check.isTrue(d[0] <= 1.0, name + ": GL ES frame within a mean of 1 level of software ("
                + d[0] + "; see " + pair + ")");
        return d;
    }

    /** The first whole-number field "name":N of the dump (a class's field), or null. */
    static Integer field(String dump, String name) {
        Matcher m = Pattern.compile("\"" + Pattern.quote(name) + "\":(-?[0-9]+)").matcher(dump);
        return m.find() ? Integer.valueOf(m.group(1)) : null;
    }

    static boolean shows(String dump, String gameClass) {
        return dump.contains("\"class\":\"" + gameClass + "\"");
    }
}
