package com.spotdiff.game.tests;

import com.spotdiff.game.AndroidJNI;
import com.spotdiff.game.AnalyticsHelper;
import com.spotdiff.game.AppActivity;
import com.spotdiff.game.AsyncExtractor;
import com.spotdiff.game.InterstitialActivity;
import com.spotdiff.game.Launcher;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;

/**
 * Every native method the host classes declare is found in the real libspotdiff_jni.so under
 * its JNI name: calling one that is missing throws UnsatisfiedLinkError.
 */
public final class NativeMethodsTest {
    private NativeMethodsTest() {}

    public static void main(String[] args) throws Exception {
        Launcher.loadNativeLibrary();
        Class<?>[] hostClasses = {AndroidJNI.class, AppActivity.class, InterstitialActivity.class,
            AnalyticsHelper.class, AsyncExtractor.class, Launcher.class};
        int natives = 0;
        for (Class<?> cls : hostClasses) {
            for (Method method : cls.getDeclaredMethods()) {
                if (!Modifier.isNative(method.getModifiers())) continue;
                ++natives;
                String name = cls.getSimpleName() + "." + method.getName();
                try {
                    Object result = invoke(method);
                    if (name.equals("AsyncExtractor.getKeyValue"))
                        Check.equal(System.getProperty("spotdiff.archiveKey"), result, name);
                    if (name.equals("Launcher.runHeadless")) Check.equal(0, result, name + " --help");
                } catch (InvocationTargetException e) {
                    Check.isTrue(false, name + " threw " + e.getCause());
                }
            }
        }
        // Eight callbacks of the bridge class, the archive key, the launcher's runner.
        Check.equal(10, natives, "native methods declared by the host classes");
        // A script's "host NAME" line reaches every callback through the launcher (a name it
        // lacked would be dropped silently: the native side takes Java's call as delivery).
        for (Class<?> cls : new Class<?>[] {AndroidJNI.class, AsyncExtractor.class}) {
            for (Method method : cls.getDeclaredMethods()) {
                if (Modifier.isNative(method.getModifiers()))
                    Check.isTrue(Launcher.hostCall(method.getName(), "89"),
                            "Launcher.hostCall knows " + method.getName());
            }
        }
        Check.finish("NativeMethodsTest");
    }

    private static Object invoke(Method method) throws Exception {
        Class<?>[] types = method.getParameterTypes();
        Object[] values = new Object[types.length];
        for (int i = 0; i < types.length; ++i) {
            if (types[i] == String.class) values[i] = "89";
            else if (types[i] == String[].class) values[i] = new String[] {"spotdiff-jvm", "--help"};
            else throw new IllegalStateException("no sample value for " + types[i]);
        }
        Object target = Modifier.isStatic(method.getModifiers())
                ? null
                : method.getDeclaringClass().getDeclaredConstructor().newInstance();
        return method.invoke(target, values);
    }
}
