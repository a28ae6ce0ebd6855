#include "host/desktop/WindowHost.h"

#include <SDL.h>     // window, events, renderer
#include <malloc.h>  // mallopt

#include <time.h>  // clock_gettime: the process's CPU time

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/input/KeyCode.h"
#include "engine/input/MouseListener.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/render/sdl/SdlSurfaceRenderer.h"
#include "host/desktop/FrameTimes.h"
#include "host/desktop/GlesSurface.h"
#include "host/desktop/HeadlessRunner.h"
#include "host/desktop/Script.h"
#include "host/desktop/Session.h"

namespace spotdiff {

namespace {

constexpr const char* kTitle = "Spot the Difference";

class Window {
  public:
    // renderer: "surface", "sdl", "software" or "gles" (Options::renderer).
    bool open(const std::string& renderer, int width, int height) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            std::fprintf(stderr, "spotdiff: no window: %s\n", SDL_GetError());
            return false;
        }
        const bool gles = renderer == "gles";
        if (gles) prepareGlesWindow();
        window_ = SDL_CreateWindow(
            kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (gles ? SDL_WINDOW_OPENGL : 0));
        if (!window_) {
            std::fprintf(stderr, "spotdiff: no window: %s\n", SDL_GetError());
            return false;
        }
        if (gles) {
            renderer_ = openGlesWindow(window_);
        } else if (renderer == "surface") {
            auto surface = std::make_unique<engine::SdlSurfaceRenderer>(window_);
            if (surface->ok()) renderer_ = std::move(surface);
        } else {
            renderer_ = engine::SdlRenderer::forWindow(window_, renderer == "software");
        }
        return renderer_ != nullptr;
    }

    ~Window() {
        renderer_.reset();
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    engine::Renderer* renderer() const { return renderer_.get(); }

    // The engine's frame as the window's size: at every resize, and once the session has reset
    // the director (which puts the frame back to the design's size).
    void syncFrameSize() {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        // Mouse events come in window units; the engine maps those onto the design.
        engine::Director::getInstance()->setFrameSize(float(ww), float(wh));
    }

    static std::optional<engine::MouseButton> otherButton(Uint8 button) {
        if (button == SDL_BUTTON_RIGHT) return engine::MouseButton::Right;
        if (button == SDL_BUTTON_MIDDLE) return engine::MouseButton::Middle;
        return std::nullopt;
    }

    // Handles pending events; false once the window was closed.
    bool pump(Session& session) {
        using namespace engine;
        Director* d = Director::getInstance();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    return false;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button == SDL_BUTTON_LEFT) {
                        mouseDown_ = true;
                        d->touchBegan(float(e.button.x), float(e.button.y));
                    } else if (auto b = otherButton(e.button.button); b && !heldButton_) {
                        heldButton_ = b;
                        d->mouseButtonDown(*b, float(e.button.x), float(e.button.y));
                    }
                    break;
                case SDL_MOUSEMOTION:
                    if (mouseDown_) d->touchMoved(float(e.motion.x), float(e.motion.y));
                    if (heldButton_)
                        d->mouseMoved(*heldButton_, float(e.motion.x), float(e.motion.y));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                        mouseDown_ = false;
                        d->touchEnded(float(e.button.x), float(e.button.y));
                    } else if (heldButton_ && otherButton(e.button.button) == heldButton_) {
                        d->mouseButtonUp(*heldButton_, float(e.button.x), float(e.button.y));
                        heldButton_.reset();
                    }
                    break;
                case SDL_MOUSEWHEEL: {
                    int x = 0, y = 0;
                    SDL_GetMouseState(&x, &y);
                    const float clicks =
                        float(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
                    if (clicks != 0.0f) d->mouseScrolled(float(x), float(y), clicks);
                    break;
                }
                case SDL_KEYDOWN:
                case SDL_KEYUP: {
                    KeyCode code = KeyCode::None;
                    switch (e.key.keysym.sym) {
                        case SDLK_ESCAPE:
                        case SDLK_BACKSPACE:
                            code = KeyCode::Back;
                            break;
                        case SDLK_PLUS:
                        case SDLK_EQUALS:  // '+' without shift on most layouts
                        case SDLK_KP_PLUS:
                            code = KeyCode::Plus;
                            break;
                        case SDLK_MINUS:
                        case SDLK_KP_MINUS:
                            code = KeyCode::Minus;
                            break;
                        case SDLK_0:
                        case SDLK_KP_0:
                            code = KeyCode::Zero;
                            break;
                        default:
                            break;
                    }
                    if (code == KeyCode::None) break;
                    if (e.type == SDL_KEYDOWN && !e.key.repeat) d->keyPressed(code);
                    if (e.type == SDL_KEYUP) d->keyReleased(code);
                    break;
                }
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) session.enterBackground();
                    if (e.window.event == SDL_WINDOWEVENT_RESTORED) session.enterForeground();
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) syncFrameSize();
                    if (e.window.event == SDL_WINDOWEVENT_EXPOSED) renderer_->exposed();
                    break;
                default:
                    break;
            }
        }
        return true;
    }

    void present() {
        drawFrame();
        renderer_->present();
    }

    // Reads what the window shows (before present swaps it away) into a PNG.
    bool capture(const std::string& path) {
        drawFrame();
        engine::Image image = renderer_->readImage();
        renderer_->present();
        if (image.empty()) return false;
        return image.savePng(path, false);
    }

  private:
    // The running scene into the window's back buffer. The list is kept, so its memory is
    // reused every frame, and emptied after drawing, so it holds no texture between frames.
    void drawFrame() {
        engine::Director::getInstance()->buildDrawList(frame_);
        renderer_->drawFrame(frame_, {0, 0, 0, 255});
        frame_.clear();
    }

    SDL_Window* window_ = nullptr;
    std::unique_ptr<engine::Renderer> renderer_;
    engine::DrawList frame_;
    bool mouseDown_ = false;
    std::optional<engine::MouseButton> heldButton_;  // the right or middle button held, if any
};

// SPOTDIFF_TIMING=frames (bench/measure.py): each scripted frame's time on the frame thread
// (the engine's step, the drawing and the present, not the wait for the next frame), the
// process's CPU time per frame over the run (every thread: GL drivers draw on their own), and
// for the surface renderer what it presented. On standard error at the end.
class WindowTiming {
  public:
    explicit WindowTiming(bool on) : on_(on) {
        if (on_) cpuStart_ = cpuSeconds();
        frameStart_ = Clock::now();
    }
    void frameDrawn(const engine::Renderer* renderer) {
        if (!on_) return;
        times_.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - frameStart_).count());
        if (auto* surface = dynamic_cast<const engine::SdlSurfaceRenderer*>(renderer)) {
            presented_ += surface->presentedPixels();
            if (surface->presented().empty()) ++nothingPresented_;
            outputPixels_ = double(surface->viewport().width) * surface->viewport().height;
        }
    }
    void nextFrame() { frameStart_ = Clock::now(); }
    void report() const {
        if (!on_ || times_.empty()) return;
        reportFrameTimes(times_, "window ");
        const double frames = double(times_.size());
        std::fprintf(stderr, "window cpu %.3f ms per frame\n",
                     (cpuSeconds() - cpuStart_) * 1000.0 / frames);
        if (outputPixels_ > 0)
            std::fprintf(stderr,
                         "window presented %.2f %% per frame, nothing in %.1f %% of frames\n",
                         100.0 * double(presented_) / frames / outputPixels_,
                         100.0 * double(nothingPresented_) / frames);
    }

  private:
    using Clock = std::chrono::steady_clock;
    static double cpuSeconds() {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
    }
    bool on_;
    double cpuStart_ = 0;
    Clock::time_point frameStart_;
    std::vector<double> times_;
    long long presented_ = 0;
    long nothingPresented_ = 0;
    double outputPixels_ = 0;
};

}  // namespace

int runWindow(const Options& options) {
    // Pictures live in the window renderer once uploaded, and the engine lets its own copies
    // go; glibc would keep that memory for later (it raises its mmap threshold as big blocks
    // come and go, and each worker thread has an arena). With a fixed threshold every picture
    // gets its own mapping, returned to the system when freed. A fixed mmap threshold also
    // freezes the trim threshold at its 128 KiB default, and a frame's short-lived blocks
    // (GL drivers' above all) then shrank and regrew the heap every frame: 67 brk calls a
    // frame with SDL's renderer, 84 with GL ES. Keeping up to 8 MiB free at the heap's top and
    // growing it 1 MiB at a time leaves about one call in seven frames.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 8 * 1024 * 1024);
    mallopt(M_TOP_PAD, 1024 * 1024);
    std::optional<ScriptParseResult> script;
    if (!options.script.empty()) {
        if (int failed = loadScript(options.script, script.emplace())) return failed;
    }
    Window window;
    if (!window.open(options.renderer, options.windowWidth, options.windowHeight)) return 1;
    Session session(options, true);
    window.syncFrameSize();
    // Render textures (the share capture) draw with the window's backend; the window outlives
    // the session's engine.
    engine::Director::getInstance()->setRenderer(window.renderer());
    if (!session.launch()) return 1;

    if (script) {
        HeadlessRunner runner(session);
        const char* timingVariable = std::getenv("SPOTDIFF_TIMING");
        WindowTiming timing(timingVariable && std::string(timingVariable) == "frames");
        runner.setReportScreenshotTimes(timingVariable != nullptr);
        // A script plays in real time, as a player would see it, whether or not the renderer
        // waits for the display's refresh: the sound device and what is seen keep together.
        Uint64 due = SDL_GetPerformanceCounter();
        const Uint64 period =
            Uint64(double(SDL_GetPerformanceFrequency()) * Session::kFrameSeconds);
        runner.setFrameHook([&] {
            // Closing the window ends the run, as it ends the program without a script.
            if (!window.pump(session)) runner.stop();
            window.present();
            timing.frameDrawn(window.renderer());
            due += period;
            const Uint64 now = SDL_GetPerformanceCounter();
            if (now < due) {
                SDL_Delay(Uint32((due - now) * 1000 / SDL_GetPerformanceFrequency()));
            } else if (now - due > 6 * period) {
                due = now;  // far behind (a slow frame, a stall): no rush to catch up
            }
            timing.nextFrame();
        });
        runner.setCapture([&](const std::string& path) { return window.capture(path); });
        int status = runner.run(script->commands);
        timing.report();
        session.shutdown();
        return status;
    }

    const double frame = Session::kFrameSeconds;
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = double(SDL_GetPerformanceFrequency());
    while (window.pump(session)) {
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = double(now - last) / freq;
        last = now;
        // A stall (a dragged window, a debugger) must not fast-forward the clock.
        if (dt > 0.1) dt = frame;
        session.step(dt);
        window.present();
        double spent = double(SDL_GetPerformanceCounter() - now) / freq;
        if (spent < frame) SDL_Delay(Uint32((frame - spent) * 1000.0));
    }
    session.shutdown();
    return 0;
}

}  // namespace spotdiff
