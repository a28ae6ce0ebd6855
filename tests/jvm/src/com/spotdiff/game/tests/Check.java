package com.spotdiff.game.tests;

import java.util.List;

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

    /** Exits with 0 when every check passed, else 1. */
    static void finish(String test) {
        System.out.println(test + (failures == 0 ? ": passed" : ": " + failures + " failed"));
        System.exit(failures == 0 ? 0 : 1);
    }
}
