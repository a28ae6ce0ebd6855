// One frame of the play screen drawn in software, three ways: our pixman
// renderer, cairo drawing the same draw list on an image surface, and a plain
// copy of one 1024 x 768 ARGB frame (the floor no renderer can beat).
// SPOTDIFF_BENCH_SAVE=DIR writes the pixman and cairo frames there as PNGs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/FrameCopy.h"
#include "bench/CairoDraw.h"
#include "engine/base/Random.h"
#include "engine/render/Image.h"
#include "engine/render/SoftwareRenderer.h"

using namespace engine;

namespace {

// Deterministic synthetic pictures: no files, same bytes every run.
uint32_t hashAt(int x, int y) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

TexturePtr picture(int w, int h, int seed) {
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y,
                           {uint8_t((x * 255 / w + seed * 40) & 0xFF), uint8_t(y * 255 / h),
                            uint8_t(hashAt(x, y + seed) & 0x3F), 255});
    return image.toTexture("picture");
}

// The screen frame: opaque, with two transparent windows where the pictures show.
TexturePtr frame() {
    Image image(1024, 768);
    for (int y = 0; y < 768; ++y) {
        for (int x = 0; x < 1024; ++x) {
            const bool window =
                y >= 40 && y < 580 && ((x >= 37 && x < 497) || (x >= 527 && x < 987));
            uint8_t a = window ? 0 : 255;
            image.setPixel(x, y, {uint8_t(60 + (x >> 4)), uint8_t(30 + (y >> 4)), 90, a});
        }
    }
    return image.toTexture("frame");
}

// A disc or rounded box with a soft edge, in colour c.
TexturePtr shape(int w, int h, Color4B c, bool disc) {
    Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float dx = (x + 0.5f - w / 2.0f) / (w / 2.0f), dy = (y + 0.5f - h / 2.0f) / (h / 2.0f);
            float d = disc ? std::sqrt(dx * dx + dy * dy) : std::fmax(std::fabs(dx), std::fabs(dy));
            float edge = std::fmin(1.0f, std::fmax(0.0f, (1.0f - d) * (disc ? w : 8) / 2.0f));
            image.setPixel(x, y, {c.r, c.g, c.b, uint8_t(c.a * edge)});
        }
    }
    return image.toTexture("shape");
}

// A label: sparse glyph-like strokes on transparency.
TexturePtr label(int seed) {
    Image image(150, 30);
    for (int y = 4; y < 26; ++y)
        for (int x = 2; x < 148; ++x)
            if ((hashAt(x / 3, y / 4 + seed) & 3) == 0) image.setPixel(x, y, {250, 240, 200, 255});
    return image.toTexture("label");
}

float between(float lo, float hi) {
    return lo + Random::nextFloat() * (hi - lo);
}

DrawQuad quad(const TexturePtr& t, float x, float y, float scale = 1, float degrees = 0,
              Color4B c = {255, 255, 255, 255}, BlendMode blend = BlendMode::Normal) {
    DrawQuad q;
    q.texture = t;
    q.size = Size(float(t->width()), float(t->height()));
    q.source = Rect(0, 0, q.size.width, q.size.height);
    float r = degrees * 3.14159265f / 180.0f;
    q.transform = AffineTransform::translation(x, y) *
                  AffineTransform{std::cos(r), -std::sin(r), std::sin(r), std::cos(r), 0, 0} *
                  AffineTransform::scale(scale, scale) *
                  AffineTransform::translation(-q.size.width / 2, -q.size.height / 2);
    q.color = c;
    q.blend = blend;
    return q;
}

// The play screen: two pictures, the frame, 12 objects, 74 bar segments, 20 panels and
// buttons, 10 labels and two sparkle effects of 60 particles each.
DrawList playScreen() {
    DrawList list;
    TexturePtr left = picture(460, 540, 0), right = picture(460, 540, 1);
    list.push_back(quad(left, 37 + 230, 188 + 270));
    list.push_back(quad(right, 527 + 230, 188 + 270));
    list.push_back(quad(frame(), 512, 384));
    TexturePtr object = shape(80, 80, {200, 120, 40, 255}, true);
    for (int i = 0; i < 12; ++i) {
        float x = 100 + (i % 6) * 70 + (i >= 6 ? 490 : 0), y = 300 + (i % 3) * 120;
        bool wobbling = i == 3 || i == 9;  // a found object wobbles
        list.push_back(quad(object, x, y, wobbling ? 1.15f : 1, wobbling ? 12 : 0));
    }
    TexturePtr segment = shape(14, 14, {60, 220, 80, 255}, false);
    for (int i = 0; i < 74; ++i) list.push_back(quad(segment, 180 + i * 9, 160));
    TexturePtr panel = shape(100, 60, {90, 60, 140, 230}, false);
    for (int i = 0; i < 20; ++i) {
        float x = 60 + (i % 10) * 100, y = i < 10 ? 40 : 110;
        list.push_back(quad(panel, x, y, i == 7 ? 1.08f : 1));  // one button mid-pop
    }
    for (int i = 0; i < 10; ++i)
        list.push_back(quad(label(i), 90 + (i % 5) * 200, 730 - (i / 5) * 35));
    TexturePtr sparkle = shape(16, 16, {255, 255, 255, 255}, true);
    Random::seed(7);
    for (int effect = 0; effect < 2; ++effect) {
        for (int i = 0; i < 60; ++i) {
            float x = 260 + effect * 490 + between(-60, 60);
            float y = 420 + between(-60, 60);
            Color4B c{255, uint8_t(between(120, 255)), uint8_t(between(0, 120)),
                      uint8_t(between(80, 255))};
            list.push_back(
                quad(sparkle, x, y, between(0.5f, 1.5f), between(0, 360), c, BlendMode::Additive));
        }
    }
    return list;
}

const DrawList& scene() {
    static const DrawList list = playScreen();
    return list;
}

void saveIfAsked(const Image& image, const char* name) {
    if (const char* dir = std::getenv("SPOTDIFF_BENCH_SAVE")) image.savePngInFolder(dir, name);
}

void BM_PixmanFrame(benchmark::State& state) {
    SoftwareRenderer renderer(1024, 768);
    for (auto _ : state) {
        renderer.clear({0, 0, 0, 255});
        renderer.draw(scene());
        benchmark::DoNotOptimize(renderer.pixels());
        benchmark::ClobberMemory();
    }
    state.counters["quads"] = double(scene().size());
    state.counters["exact"] = renderer.stats().exact;
    saveIfAsked(renderer.readImage(), "bench_pixman.png");
}
BENCHMARK(BM_PixmanFrame)->Unit(benchmark::kMillisecond);

// cairo draws the same list (bench/CairoDraw.h): a source surface per texture sharing
// the texels, the quad's texel-to-pixel matrix, bilinear filtering like ours.
void BM_CairoFrame(benchmark::State& state) {
    bench::CairoDraw cairo(1024, 768);
    for (auto _ : state) {
        cairo.clear({0, 0, 0, 255});
        cairo.draw(scene());
        benchmark::DoNotOptimize(cairo.data());
        benchmark::ClobberMemory();
    }
    if (cairo.status() != CAIRO_STATUS_SUCCESS) {
        state.SkipWithError(cairo_status_to_string(cairo.status()));
        return;
    }
    saveIfAsked(cairo.readImage(), "bench_cairo.png");
}
BENCHMARK(BM_CairoFrame)->Unit(benchmark::kMillisecond);

BENCHMARK(bench::BM_FrameCopy)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
