package com.spotdiff.game.tests;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Comparator;
import java.util.List;
import java.util.stream.Stream;

/** Just enough of a test framework: failed checks are counted and reported. */
final class Check {
    private static int failures = 0;

    private Check() {}

    static void equal(Object expected, Object actual, String what) {
        if (expected == null ? actual != null : !expected.equals(actual)) {
            ++failures;
            System.err.println("FAILED " + what + ": expected <" + expected + "> but was <" + actual + ">");
        }
    }

    static void isTrue(boolean condition, String what) {
        if (!condition) {
            ++failures;
            System.err.println("FAILED " + what);
        }
    }

    static void contains(List<String> lines, String line, String what) {
        isTrue(lines.contains(line), what + ": no line \"" + line + "\" in " + lines);
    }

    /**
     * A writable folder for one test run. The game writes into it until the VM goes, so it is
     * removed on the way out rather than when the test body ends.
     */
    static String tempFolder(String prefix) throws IOException {
        Path folder = Files.createTempDirectory(prefix);
        Runtime.getRuntime().addShutdownHook(new Thread(() -> removeTree(folder)));
        return folder.toString();
    }

    private static void removeTree(Path folder) {
        try (Stream<Path> paths = Files.walk(folder)) {
            paths.sorted(Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
        } catch (IOException e) {
            // Whatever is left sits in the system's temporary folder; not worth failing a test.
        }
    }

    /** Exits with 0 when every check passed, else 1. */
    static void finish(String test) {
        System.out.println(test + (failures == 0 ? ": passed" : ": " + failures + " failed"));
        System.exit(failures == 0 ? 0 : 1);
    }
}
