package com.spotdiff.game;

import java.util.ArrayList;
import java.util.List;

/**
 * Where every call the game makes into this host is reported: one line on standard output,
 * "java: Class.method(arg1, arg2)", and a copy kept for the JVM tests to read back.
 */
public final class HostLog {
    private static final List<String> lines = new ArrayList<>();

    private HostLog() {}

    /** Prints and keeps the line for a call of cls.method with the given arguments. */
    public static void call(String cls, String method, Object... args) {
        StringBuilder line = new StringBuilder("java: ").append(cls).append('.').append(method);
        line.append('(');
        for (int i = 0; i < args.length; ++i) {
            if (i > 0) line.append(", ");
            line.append(args[i]);
        }
        line.append(')');
        String text = line.toString();
        synchronized (lines) {
            lines.add(text);
        }
        // The native side writes to the same stream; flush so the lines keep their order.
        System.out.println(text);
        System.out.flush();
    }

    /** Every line reported so far, oldest first. */
    public static List<String> lines() {
        synchronized (lines) {
            return new ArrayList<>(lines);
        }
    }

    public static void clear() {
        synchronized (lines) {
            lines.clear();
        }
    }
}
