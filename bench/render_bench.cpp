// One frame of the play screen drawn in software, three ways: our pixman
// renderer, cairo drawing the same draw list on an image surface, and a plain
// copy of one 1024 x 768 ARGB frame (the floor no renderer can beat).
// SPOTDIFF_BENCH_SAVE=DIR writes the pixman and cairo frames there as PNGs.
// Then the turned-quad road on its own: the completed popup's confetti (small
// pictures turned every way, at low opacity) drawn by our filtered loop and by
// pixman's bilinear transformed composite, in nanoseconds per pixel of the quads.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <pixman.h>  // the transformed composite the turned quads are measured against

#include "bench/FrameCopy.h"
#include "bench/CairoDraw.h"
#include "engine/base/Current.h"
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
    const char* dir = std::getenv("SPOTDIFF_BENCH_SAVE");
    if (dir && !image.savePngInFolder(dir, name))
        std::fprintf(stderr, "SPOTDIFF_BENCH_SAVE: cannot write %s into %s\n",
                     std::string(name).c_str(), dir);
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

// 346 pieces of confetti: a 20 x 12 picture drawn 18 x 18, turned every way, see-through.
struct Confetti {
    float x, y, degrees;
    uint8_t opacity;
};
std::vector<Confetti> confetti() {
    Random::seed(11);
    std::vector<Confetti> out;
    for (int i = 0; i < 346; ++i)
        out.push_back(
            {between(20, 1000), between(20, 740), between(0, 360), uint8_t(between(20, 255))});
    return out;
}
constexpr float kConfettiSide = 18;

void countPixels(benchmark::State& state, std::size_t quads) {
    const double pixels = double(quads) * kConfettiSide * kConfettiSide;
    state.counters["ns_per_pixel"] =
        benchmark::Counter(pixels * double(state.iterations()) * 1e-9,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_TurnedQuads(benchmark::State& state) {
    const TexturePtr piece = shape(20, 12, {120, 220, 160, 255}, false);
    DrawList list;
    for (const Confetti& c : confetti()) {
        DrawQuad q = quad(piece, c.x, c.y, 1, 0, {255, 255, 255, c.opacity});
        const float r = c.degrees * 3.14159265f / 180.0f, half = kConfettiSide / 2;
        q.size = Size(kConfettiSide, kConfettiSide);
        q.transform = AffineTransform::translation(c.x, c.y) *
                      AffineTransform{std::cos(r), -std::sin(r), std::sin(r), std::cos(r), 0, 0} *
                      AffineTransform::translation(-half, -half);
        list.push_back(q);
    }
    // Every other frame a quarter pixel over, so no piece holds still (no pre-filtered copies).
    DrawList moved = list;
    for (DrawQuad& q : moved) q.transform.tx += 0.25f;
    SoftwareRenderer renderer(1024, 768);
    bool odd = false;
    for (auto _ : state) {
        renderer.draw((odd = !odd) ? moved : list);
        benchmark::DoNotOptimize(renderer.pixels());
        benchmark::ClobberMemory();
    }
    countPixels(state, list.size());
}
BENCHMARK(BM_TurnedQuads)->Unit(benchmark::kMicrosecond);

void BM_TurnedQuadsPixman(benchmark::State& state) {
    const TexturePtr piece = shape(20, 12, {120, 220, 160, 255}, false);
    std::vector<uint32_t> target(1024 * 768, 0xFF000000u);
    pixman_image_t* dst =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, 1024, 768, target.data(), 1024 * 4);
    pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8r8g8b8, 20, 12,
                                                   const_cast<uint32_t*>(piece->data()), 20 * 4);
    pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    const std::vector<Confetti> pieces = confetti();
    for (auto _ : state) {
        for (const Confetti& c : pieces) {
            // Pixel -> texel: about the piece's centre, turned back, scaled to the texels.
            const double r = -c.degrees * M_PI / 180, cs = std::cos(r), sn = std::sin(r);
            const double sx = 20 / kConfettiSide, sy = 12 / kConfettiSide;
            const int x0 = int(c.x) - 13, y0 = int(768 - c.y) - 13;
            const double px = x0 - c.x, py = y0 - (768 - c.y);
            pixman_transform_t m;
            pixman_transform_init_identity(&m);
            m.matrix[0][0] = pixman_double_to_fixed(cs * sx);
            m.matrix[0][1] = pixman_double_to_fixed(-sn * sx);
            m.matrix[0][2] = pixman_double_to_fixed((cs * px - sn * py) * sx + 10);
            m.matrix[1][0] = pixman_double_to_fixed(sn * sy);
            m.matrix[1][1] = pixman_double_to_fixed(cs * sy);
            m.matrix[1][2] = pixman_double_to_fixed((sn * px + cs * py) * sy + 6);
            pixman_image_set_transform(src, &m);
            pixman_color_t alpha{0, 0, 0, uint16_t(c.opacity * 257)};
            pixman_image_t* mask = pixman_image_create_solid_fill(&alpha);
            pixman_image_composite32(PIXMAN_OP_OVER, src, mask, dst, 0, 0, 0, 0, x0, y0, 26, 26);
            pixman_image_unref(mask);
        }
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    pixman_image_unref(src);
    pixman_image_unref(dst);
    countPixels(state, pieces.size());
}
BENCHMARK(BM_TurnedQuadsPixman)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Installed<engine::Random::State> random;  // the one service these frames use
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
