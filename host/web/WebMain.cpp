// The game in a web page, through the same embedding calls a phone's GL view makes: the
// browser's frame callback is the frame (drawn by the GL ES 2 renderer into the page's WebGL
// canvas); touches and the mouse are pointers; Escape and the browser's back button the back
// key; a hidden page pauses (the store written, its folder copied to IndexedDB so saves
// outlast the tab) and a shown one resumes; a lost WebGL context is a surface made again.
//
// Nothing here starts a thread: the page is served by any static host, without the headers a
// shared-memory build needs. The store writes inside its frame (the in-memory file system makes
// that cheap) and the page copies the folder to IndexedDB after each write that changed it.
#include <emscripten.h>        // main loop, EM_JS
#include <emscripten/html5.h>  // canvas, WebGL context, input and page events
#include <sys/stat.h>          // the store file's size and time: has it changed since the sync?

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "Classes/AppDelegate.h"
#include "Classes/GlobalVariables.h"
#include "Classes/PlayArea.h"
#include "engine/audio/openal/OpenAlAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/core/Engine.h"
#include "engine/embed/Embedding.h"
#include "engine/io/KeyValueStore.h"
#include "host/web/WebHost.h"

// Copies the save folder to IndexedDB; one copy at a time, and a request made while one runs
// is done once it ends, so the newest files always get there.
// clang-format off
EM_JS(void, spotdiff_sync_saves, (), {
    if (Module.spotdiffSyncing) {
        Module.spotdiffSyncAgain = true;
        return;
    }
    Module.spotdiffSyncing = true;
    FS.syncfs(false, (error) => {
        Module.spotdiffSyncing = false;
        if (error) console.warn("spotdiff: saving to IndexedDB failed: " + error);
        Module.spotdiffSynced = (Module.spotdiffSynced || 0) + 1;
        if (Module.spotdiffSyncAgain) {
            Module.spotdiffSyncAgain = false;
            _spotdiff_request_sync();
        }
    });
});
// clang-format on

// The browser's first language tag ("pt-BR"), in memory the caller frees.
// clang-format off
EM_JS(char*, spotdiff_browser_language, (), {
    const tag = (navigator.languages && navigator.languages[0]) || navigator.language || "en";
    return allocateUTF8(tag);
});
// clang-format on

// Browsers start a page's sound only from inside a touch, a click or a key press: every OpenAL
// context's WebAudio context is resumed there (it does nothing once they run).
// clang-format off
EM_JS(void, spotdiff_resume_audio, (), {
    if (typeof AL === "undefined" || !AL.contexts) return;
    for (const id in AL.contexts) {
        const c = AL.contexts[id];
        if (c && c.audioCtx && c.audioCtx.state !== "running") c.audioCtx.resume();
    }
});
// clang-format on

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr const char* kPack = "/pack";    // the preloaded resource pack
constexpr const char* kSaves = "/save/";  // IndexedDB, mounted and read by the page first
constexpr double kFrameSeconds = 1.0 / 60.0;

struct Options {
    std::string language;    // "": the browser's
    int level = 0;           // > 0: start in that level's play scene (tests)
    bool fixedStep = false;  // every frame advances exactly 1/60 s (tests)
    bool manual = false;     // frames run only when the page asks (spotdiff_step: tests)
    long long seed = -1;
};

constexpr int kMousePointer = -1;  // browsers number fingers from 0

struct Page {
    Options options;
    std::unique_ptr<AppDelegate> app;
    std::unique_ptr<engine::Embedding> game;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    double lastSeconds = 0;
    bool contextLost = false;
    bool mouseDown = false;
    int width = 0, height = 0;  // the canvas's pixels
    double pixelsPerCss = 1;    // touches come in CSS pixels
    long long syncedSize = -1, syncedTime = -1;
    unsigned long frames = 0;
};
Page page;

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const std::string value = argv[i + 1];
        long long number = 0;
        const bool isNumber = engine::parseInteger(value, number);
        if (key == "--language")
            o.language = value;
        else if (key == "--level" && isNumber && number >= 1 && number <= 20)
            o.level = int(number);
        else if (key == "--seed" && isNumber && number >= 0)
            o.seed = number;
        else if (key == "--fixed-step")
            o.fixedStep = value == "1";
        else if (key == "--manual")
            o.manual = value == "1";
        else
            std::fprintf(stderr, "spotdiff: page option %s %s ignored\n", key.c_str(),
                         value.c_str());
    }
    return o;
}

std::string browserLanguage() {
    char* code = spotdiff_browser_language();
    std::string tag = code ? code : "en";
    std::free(code);
    // The game knows languages by their two letters ("pt-BR" plays in Portuguese).
    return tag.substr(0, tag.find_first_of("-_"));
}

// The save folder copied to IndexedDB when the store's file changed since the last copy (or
// when told to, as the page hides).
void syncSaves(bool force) {
    struct stat st {};
    const std::string file = std::string(kSaves) + engine::KeyValueStore::kFileName;
    if (stat(file.c_str(), &st) != 0) return;
    const long long size = st.st_size;
    const long long time = st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
    if (!force && size == page.syncedSize && time == page.syncedTime) return;
    page.syncedSize = size;
    page.syncedTime = time;
    spotdiff_sync_saves();
}

void background() {
    if (page.game->paused()) return;
    page.game->pause();
    syncSaves(true);
}

void foreground() {
    if (!page.game->paused()) return;
    page.lastSeconds = emscripten_get_now() / 1000.0;  // the time away is no time played
    page.game->resume();
}

// The canvas's size as the page laid it out: its pixels for the surface, and how many of them
// a CSS pixel (what touches are measured in) covers.
void followCanvasSize() {
    int w = 0, h = 0;
    double cssW = 0, cssH = 0;
    emscripten_get_canvas_element_size(kCanvas, &w, &h);
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    if (cssW > 0) page.pixelsPerCss = double(w) / cssW;
    if (w == page.width && h == page.height) return;
    page.width = w;
    page.height = h;
    page.game->surfaceChanged(w, h);
}

void step(double dt) {
    followCanvasSize();
    if (!page.contextLost) emscripten_webgl_make_context_current(page.context);
    page.game->frame(dt);
    syncSaves(false);
    // The time of the first frame after the navigation, for the page's benchmark.
    if (page.frames++ == 0) EM_ASM(Module.spotdiffFirstFrame = performance.now());
}

void frame() {
    if (page.options.manual) return;
    const double now = emscripten_get_now() / 1000.0;
    const double dt = page.options.fixedStep ? kFrameSeconds : now - page.lastSeconds;
    page.lastSeconds = now;
    step(dt);  // a stall counts as one frame: the embedding's rule
}

// --- input ------------------------------------------------------------------------------------

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void*) {
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART || type == EMSCRIPTEN_EVENT_TOUCHEND)
        spotdiff_resume_audio();
    engine::Embedding& game = *page.game;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        const int id = int(t.identifier);
        const float x = float(t.targetX * page.pixelsPerCss);
        const float y = float(t.targetY * page.pixelsPerCss);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART)
            game.pointerDown(id, x, y);
        else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE)
            game.pointerMove(id, x, y);
        else if (type == EMSCRIPTEN_EVENT_TOUCHEND)
            game.pointerUp(id, x, y);
        else
            game.pointerCancel(id, x, y);
    }
    return EM_TRUE;  // no emulated mouse events, no scrolling or zooming of the page
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void*) {
    engine::Embedding& game = *page.game;
    const float x = float(e->targetX * page.pixelsPerCss);
    const float y = float(e->targetY * page.pixelsPerCss);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && e->button == 0) {
        spotdiff_resume_audio();
        page.mouseDown = true;
        game.pointerDown(kMousePointer, x, y);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && page.mouseDown) {
        game.pointerMove(kMousePointer, x, y);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && e->button == 0 && page.mouseDown) {
        page.mouseDown = false;
        game.pointerUp(kMousePointer, x, y);
    }
    return EM_TRUE;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void*) {
    spotdiff_resume_audio();
    if (std::strcmp(e->key, "Escape") != 0) return EM_FALSE;
    // The game acts on the release, as on a phone's back key.
    if (type == EMSCRIPTEN_EVENT_KEYUP) page.game->backKey();
    return EM_TRUE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (e->hidden)
        background();
    else
        foreground();
    return EM_FALSE;
}

EM_BOOL onContextLost(int, const void*, void*) {
    page.contextLost = true;
    engine::Log::write("Web page: the WebGL context was lost");
    return EM_TRUE;  // asks the browser to restore it
}

EM_BOOL onContextRestored(int, const void*, void*) {
    page.contextLost = false;
    emscripten_webgl_make_context_current(page.context);
    page.game->surfaceCreated();  // every texture uploads again from the engine's pictures
    page.game->surfaceChanged(page.width, page.height);
    engine::Log::write("Web page: the WebGL context was restored");
    return EM_TRUE;
}

bool openCanvas() {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 1;  // WebGL 1 is GL ES 2
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_FALSE;
    attrs.stencil = EM_FALSE;
    attrs.antialias = EM_FALSE;
    // The tests read the canvas back after the frame; a phone's GL view keeps its buffer too.
    attrs.preserveDrawingBuffer = EM_TRUE;
    page.context = emscripten_webgl_create_context(kCanvas, &attrs);
    if (page.context <= 0) {
        std::fprintf(stderr, "spotdiff: this browser gives no WebGL context\n");
        return false;
    }
    emscripten_webgl_make_context_current(page.context);
    return true;
}

void listen() {
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, onVisibility);
    emscripten_set_webglcontextlost_callback(kCanvas, nullptr, EM_TRUE, onContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, nullptr, EM_TRUE, onContextRestored);
}

}  // namespace

// Called by the page.
extern "C" {

// The browser's back button (the page turns it into this): the game's back key.
EMSCRIPTEN_KEEPALIVE void spotdiff_back() {
    page.game->backKey();
}

EMSCRIPTEN_KEEPALIVE void spotdiff_request_sync() {
    spotdiff_sync_saves();
}

// With the page option manual=1: `count` frames of exactly 1/60 s, then one drawing of the
// last (the page's tests play a script as the headless runner does).
EMSCRIPTEN_KEEPALIVE void spotdiff_step(int count) {
    for (int i = 0; i < count; ++i) step(kFrameSeconds);
}

// The game sent to the background or brought back, as a page hidden or shown is.
EMSCRIPTEN_KEEPALIVE void spotdiff_visibility(int hidden) {
    if (hidden)
        background();
    else
        foreground();
}

// Frames run since the start (the page's tests wait on it).
EMSCRIPTEN_KEEPALIVE unsigned long spotdiff_frames() {
    return page.frames;
}

}  // extern "C"

int main(int argc, char** argv) {
    using namespace engine;
    page.options = parse(argc, argv);
    if (!openCanvas()) return 1;

    page.app = std::make_unique<AppDelegate>();
    page.game = std::make_unique<Embedding>(*page.app);
    EngineSetup setup;
    setup.resourceRoot = kPack;
    setup.writablePath = kSaves;
    setup.storeOptions.backgroundWrites = false;
    // WebAudio through emscripten's OpenAL; silent where the browser has none.
    setup.audio = OpenAlAudioBackend::create();
    if (page.options.seed >= 0) setup.seed = std::uint32_t(page.options.seed);
    setup.languageCode = page.options.language.empty() ? browserLanguage() : page.options.language;
    if (!page.game->start(std::move(setup))) return 1;
    spotdiff::WebHost::install();
    if (page.options.level > 0) {
        const int level = page.options.level;
        AppDelegate::setFirstSceneFactory([level] {
            whichLevel = level;
            return PlayArea::scene();
        });
    }
    followCanvasSize();                                  // the frame's size, for the first scene
    page.game->surfaceCreated();                         // the game launches
    page.game->surfaceChanged(page.width, page.height);  // and now the renderer's
    AppDelegate::setFirstSceneFactory(nullptr);
    if (!page.game->launched()) {
        std::fprintf(stderr, "spotdiff: the game refused to start (see the log)\n");
        return 1;
    }
    listen();
    page.lastSeconds = emscripten_get_now() / 1000.0;
    // The browser's own frame rate (its display's); the clock follows real time.
    emscripten_set_main_loop(frame, 0, EM_FALSE);
    return 0;
}
