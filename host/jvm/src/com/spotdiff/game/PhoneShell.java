package com.spotdiff.game;

import java.util.concurrent.Callable;
import java.util.concurrent.CompletableFuture;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.LinkedBlockingQueue;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicLong;

/**
 * A phone's GL view on the desktop JVM: drives {@link GameRenderer}'s natives as a GLSurfaceView
 * and its activity do. One render thread owns the GL ES 2 context and is the game's thread; it
 * draws a frame every 60th of a second while the view runs. Everything else (touches, the back
 * key, pause and resume, a lost context) is queued to it from whatever thread calls, as the UI
 * thread's queueEvent does, and runs before the next frame.
 *
 * <p>As a GLSurfaceView does by default, pausing lets the context go and resuming makes a new
 * one, so the game sees a second onSurfaceCreated; {@link #setPreserveContextOnPause} keeps it.
 */
public final class PhoneShell {
    /** The GL ES 2 context a GL view makes for its render thread (EGL on a phone). */
    public interface GlContext {
        /**
         * Makes a context with a width x height surface current on the calling thread. Returns
         * null when it worked, else why not.
         */
        String create(int width, int height);

        /** Lets the current context go, and every GL object with it. */
        void destroy();

        /** Shows the frame just drawn (eglSwapBuffers); may do nothing. */
        void swap();
    }

    private static final long FRAME_NANOS = 1_000_000_000L / 60;

    private final GlContext context;
    private final String resourceRoot;
    private final String filesFolder;
    private final int width;
    private final int height;
    private final LinkedBlockingQueue<Runnable> events = new LinkedBlockingQueue<>();
    private final AtomicLong framesDrawn = new AtomicLong();
    private Thread renderThread;
    // Render thread only.
    private boolean running;
    private boolean drawing;
    private boolean hasContext;
    private boolean preserveContextOnPause;

    /** A view of width x height pixels over the pack at resourceRoot, writing into filesFolder. */
    public PhoneShell(GlContext context, String resourceRoot, String filesFolder, int width,
            int height) {
        this.context = context;
        this.resourceRoot = resourceRoot;
        this.filesFolder = filesFolder;
        this.width = width;
        this.height = height;
    }

    public int width() {
        return width;
    }

    public int height() {
        return height;
    }

    /** As GLSurfaceView.setPreserveEGLContextOnPause; call before {@link #start}. */
    public void setPreserveContextOnPause(boolean preserve) {
        preserveContextOnPause = preserve;
    }

    /**
     * Starts the render thread and waits until the game has its first surface (started, launched,
     * sized). Throws when no GL ES 2 context can be had, with the reason.
     */
    public void start() throws Exception {
        CompletableFuture<Void> ready = new CompletableFuture<>();
        running = true;
        events.add(() -> {
            String why = context.create(width, height);
            if (why != null) throw new IllegalStateException("no GL ES 2 context: " + why);
            hasContext = true;
            if (!GameRenderer.nativeStart(resourceRoot, filesFolder))
                throw new IllegalStateException("the game did not start (see its log)");
            GameRenderer.nativeSurfaceCreated();
            GameRenderer.nativeSurfaceChanged(width, height);
            drawing = true;
        });
        renderThread = new Thread(() -> renderLoop(ready), "GLThread");
        renderThread.start();
        try {
            ready.get();
        } catch (ExecutionException e) {
            renderThread.join();
            throw e.getCause() instanceof Exception ? (Exception) e.getCause() : e;
        }
    }

    /** Runs r on the render thread before the next frame (GLSurfaceView.queueEvent). */
    public void queueEvent(Runnable r) {
        events.add(r);
    }

    /** Runs call on the render thread between two frames and waits for its result. */
    public <T> T onRenderThread(Callable<T> call) throws Exception {
        CompletableFuture<T> result = new CompletableFuture<>();
        queueEvent(() -> {
            try {
                result.complete(call.call());
            } catch (Exception e) {
                result.completeExceptionally(e);
            }
        });
        try {
            // A render thread that died leaves nobody to answer.
            return result.get(60, TimeUnit.SECONDS);
        } catch (ExecutionException e) {
            throw e.getCause() instanceof Exception ? (Exception) e.getCause() : e;
        }
    }

    // Touches as the view's onTouchEvent hands them on: any thread, queued.
    public void touchDown(int pointerId, float x, float y) {
        queueEvent(() -> GameRenderer.nativeTouchDown(pointerId, x, y));
    }

    public void touchMove(int pointerId, float x, float y) {
        queueEvent(() -> GameRenderer.nativeTouchMove(pointerId, x, y));
    }

    public void touchUp(int pointerId, float x, float y) {
        queueEvent(() -> GameRenderer.nativeTouchUp(pointerId, x, y));
    }

    public void touchCancel(int pointerId, float x, float y) {
        queueEvent(() -> GameRenderer.nativeTouchCancel(pointerId, x, y));
    }

    /** The back key (onBackPressed). */
    public void backPressed() {
        queueEvent(GameRenderer::nativeBackPressed);
    }

    /**
     * The activity's onPause: the game pauses and writes its store, frames stop and (unless kept)
     * the context goes. Returns when all that is done.
     */
    public void onPause() throws Exception {
        onRenderThread(() -> {
            GameRenderer.nativePause();
            drawing = false;
            if (!preserveContextOnPause) dropContext();
            return null;
        });
    }

    /** The activity's onResume: a new context if the old one went, then frames again. */
    public void onResume() throws Exception {
        onRenderThread(() -> {
            if (!hasContext) remakeContext();
            GameRenderer.nativeResume();
            drawing = true;
            return null;
        });
    }

    /** The context is lost under a running game (another app took the GPU) and made again. */
    public void loseContext() throws Exception {
        onRenderThread(() -> {
            dropContext();
            remakeContext();
            return null;
        });
    }

    /** onTrimMemory: the system is short of memory. */
    public void lowMemory() {
        queueEvent(GameRenderer::nativeLowMemory);
    }

    /** Frames drawn since the start. Any thread. */
    public long framesDrawn() {
        return framesDrawn.get();
    }

    /** Waits (on the calling thread) until n more frames have been drawn. */
    public void waitFrames(long n) throws InterruptedException {
        long target = framesDrawn.get() + n;
        while (framesDrawn.get() < target) Thread.sleep(2);
    }

    /** The view goes: the game stops with its store written, then the context. Waits for both. */
    public void stop() throws Exception {
        if (renderThread == null) return;
        onRenderThread(() -> {
            GameRenderer.nativeStop();
            dropContext();
            running = false;
            return null;
        });
        renderThread.join();
        renderThread = null;
    }

    /**
     * The view goes with its activity while the game lives on (the activity is made again, and
     * a new shell is its new view): the context goes and the render thread ends, and the game
     * hears nothing of it. Call {@link #onPause} first, as the activity does.
     */
    public void detach() throws Exception {
        if (renderThread == null) return;
        onRenderThread(() -> {
            dropContext();
            running = false;
            return null;
        });
        renderThread.join();
        renderThread = null;
    }

    private void dropContext() {
        if (!hasContext) return;
        context.destroy();
        hasContext = false;
    }

    private void remakeContext() {
        String why = context.create(width, height);
        if (why != null) throw new IllegalStateException("no GL ES 2 context again: " + why);
        hasContext = true;
        GameRenderer.nativeSurfaceCreated();
        GameRenderer.nativeSurfaceChanged(width, height);
    }

    private void renderLoop(CompletableFuture<Void> ready) {
        long nextFrame = System.nanoTime();
        try {
            while (running) {
                // Events first, then a frame when one is due; paused, only events.
                long wait = drawing ? nextFrame - System.nanoTime() : Long.MAX_VALUE;
                Runnable event = wait > 0 ? events.poll(Math.min(wait, 1_000_000_000L),
                        TimeUnit.NANOSECONDS) : events.poll();
                if (event != null) {
                    event.run();
                    if (!ready.isDone() && drawing) ready.complete(null);
                    continue;
                }
                if (!drawing || System.nanoTime() < nextFrame) continue;
                GameRenderer.nativeDrawFrame();
                context.swap();
                framesDrawn.incrementAndGet();
                // Paced to the display: a late frame does not make the next ones hurry.
                nextFrame = Math.max(nextFrame + FRAME_NANOS, System.nanoTime());
            }
        } catch (RuntimeException | InterruptedException e) {
            if (!ready.isDone()) {
                ready.completeExceptionally(e);
            } else {
                System.err.println("GLThread: " + e);
                e.printStackTrace();
            }
            if (hasContext) {
                GameRenderer.nativeStop();
                dropContext();
            }
        }
    }
}
