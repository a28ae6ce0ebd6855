#include "engine/render/SoftwareRenderer.h"

#include <pixman.h>  // copies, fills, solid triangles and unscaled compositing

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/base/RealChars.h"
#include "engine/render/BilinearBlit.h"
#include "engine/render/FilteredCopies.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/PixelMath.h"
#include "engine/render/TexelRuns.h"
#include "engine/render/TextureNotes.h"

namespace engine {
namespace {

// Affine maps in double precision: design coordinates reach 1024 and texel
// coordinates thousands, and float rounding would show up as seams.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine from(const AffineTransform& t) { return {t.a, t.b, t.c, t.d, t.tx, t.ty}; }
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    double det() const { return a * d - b * c; }
    Affine inverted() const {
        double inv = 1.0 / det();
        return {
            d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
    void apply(double x, double y, double& ox, double& oy) const {
        ox = a * x + c * y + tx;
        oy = b * x + d * y + ty;
    }
    bool finite() const {
        return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d) &&
               std::isfinite(tx) && std::isfinite(ty);
    }
};

constexpr double kEps = 1e-6;
constexpr double kPixelEps = 1e-3;  // positions this close to a whole pixel count as whole

bool near(double v, double target, double eps) {
    return std::fabs(v - target) < eps;
}
bool nearInteger(double v) {
    return near(v, std::round(v), kPixelEps);
}

using Box = PixelRect;

// Pixel-space extent of the local rectangle (0,0)-(w,h) under m.
void extent(const Affine& m, double w, double h, double& minX, double& minY, double& maxX,
            double& maxY) {
    double xs[4], ys[4];
    m.apply(0, 0, xs[0], ys[0]);
    m.apply(w, 0, xs[1], ys[1]);
    m.apply(0, h, xs[2], ys[2]);
    m.apply(w, h, xs[3], ys[3]);
    minX = *std::min_element(xs, xs + 4);
    maxX = *std::max_element(xs, xs + 4);
    minY = *std::min_element(ys, ys + 4);
    maxY = *std::max_element(ys, ys + 4);
}

int clampInt(double v) {
    return int(std::clamp(v, -1e8, 1e8));
}

// Pixels whose centres lie inside [min, max): the usual rasterisation rule, so two
// quads that share an edge neither overlap nor leave a gap.
Box centreBox(double minX, double minY, double maxX, double maxY) {
    return {clampInt(std::ceil(minX - 0.5)), clampInt(std::ceil(minY - 0.5)),
            clampInt(std::ceil(maxX - 0.5)), clampInt(std::ceil(maxY - 0.5))};
}

// Every pixel the rectangle touches at all (rotated quads, whose edges are smoothed).
Box coverBox(double minX, double minY, double maxX, double maxY) {
    return {clampInt(std::floor(minX)), clampInt(std::floor(minY)), clampInt(std::ceil(maxX)),
            clampInt(std::ceil(maxY))};
}

// A straight-alpha colour as pixman's premultiplied 16-bit colour.
pixman_color_t premultiplied(Color4B c) {
    auto wide = [](uint32_t v) { return uint16_t(v * 257); };
    return {wide(pixel::multiply(c.r, c.a)), wide(pixel::multiply(c.g, c.a)),
            wide(pixel::multiply(c.b, c.a)), wide(c.a)};
}

struct Vec2d {
    double x = 0, y = 0;
};

// The part of a convex polygon inside the box (Sutherland-Hodgman, one edge at a time).
std::vector<Vec2d> clipToBox(std::vector<Vec2d> poly, Box box) {
    auto cut = [&](auto inside, auto cross) {
        std::vector<Vec2d> out;
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const Vec2d& a = poly[i];
            const Vec2d& b = poly[(i + 1) % poly.size()];
            if (inside(a)) out.push_back(a);
            if (inside(a) != inside(b)) out.push_back(cross(a, b));
        }
        poly = std::move(out);
    };
    auto atX = [](double x) {
        return [x](const Vec2d& a, const Vec2d& b) {
            double t = (x - a.x) / (b.x - a.x);
            return Vec2d{x, a.y + t * (b.y - a.y)};
        };
    };
    auto atY = [](double y) {
        return [y](const Vec2d& a, const Vec2d& b) {
            double t = (y - a.y) / (b.y - a.y);
            return Vec2d{a.x + t * (b.x - a.x), y};
        };
    };
    cut([&](const Vec2d& p) { return p.x >= box.x0; }, atX(box.x0));
    cut([&](const Vec2d& p) { return p.x <= box.x1; }, atX(box.x1));
    cut([&](const Vec2d& p) { return p.y >= box.y0; }, atY(box.y0));
    cut([&](const Vec2d& p) { return p.y <= box.y1; }, atY(box.y1));
    return poly;
}

pixman_fixed_t fixed(double v) {
    return pixman_double_to_fixed(v);
}

// Whether a quad can show at all, and its map from node space to pixels.
struct Placement {
    Affine toPixel;
    bool visible = false;
    bool axisAligned = false;
};

Placement place(const Affine& designToPixel, const DrawQuad& quad) {
    Placement p;
    p.toPixel = designToPixel * Affine::from(quad.transform);
    p.visible = quad.color.a != 0 && quad.size.width > 0 && quad.size.height > 0 &&
                p.toPixel.finite() && std::fabs(p.toPixel.det()) > 1e-12;
    p.axisAligned = near(p.toPixel.b, 0, kEps) && near(p.toPixel.c, 0, kEps);
    return p;
}

// Every pixel the quad may paint, inside `target`: straight quads cover the pixels whose
// centres lie inside, turned ones every pixel they touch (their edges are smoothed). Each
// road draws inside this box and starts its set-up from it, whatever the clip.
Box reach(const Placement& p, const DrawQuad& quad, Box target) {
    if (!p.visible) return {};
    double minX, minY, maxX, maxY;
    extent(p.toPixel, quad.size.width, quad.size.height, minX, minY, maxX, maxY);
    return (p.axisAligned ? centreBox(minX, minY, maxX, maxY) : coverBox(minX, minY, maxX, maxY))
        .clipped(target);
}

}  // namespace

struct SoftwareRenderer::Backend {
    pixman_image_t* target = nullptr;
    Affine designToPixel;  // the viewport's, which never changes
    TextureNotes notes;
    FilteredCopies copies;
    FrameDamage damage;
    std::vector<Box> boxes;  // of the frame's quads, for the damage record
    std::vector<Placement> placements;
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    Box clip;  // where the quad being drawn may paint: the target, or a damaged part of it
    // A clear() not yet painted: the next draw(list) fills only what its opaque copies leave.
    std::optional<uint32_t> pendingFill;

    ~Backend() {
        if (target) pixman_image_unref(target);
    }

    Box whole() const { return {0, 0, width, height}; }
    // Draws one quad inside `clip`; false when it painted nothing.
    bool draw(const DrawQuad& quad, const Placement& p, bool& exact);
    bool drawSolid(const DrawQuad& quad, const Affine& toPixel, Box box);
    // With copyOnly, paints nothing and sets *copyOnly to the box the quad would copy
    // opaquely (replacing every pixel), if it would.
    bool drawTextured(const DrawQuad& quad, const Affine& toPixel, Box box, bool& exact,
                      Box* copyOnly = nullptr);
    void flush() {
        if (pendingFill) fill(*pendingFill, whole());
        pendingFill.reset();
    }
    void fillAround(const DrawList& list);
    void fillUniform(uint32_t texel, Color4B tint, bool additive, Box box);
    void fill(uint32_t value, Box box);
};

SoftwareRenderer::SoftwareRenderer(int width, int height, Rect view) {
    viewport_.view = view;
    start(width, height);
}

void SoftwareRenderer::setOutputSize(int width, int height) {
    if (width == viewport_.width && height == viewport_.height) return;
    start(width, height);
}

void SoftwareRenderer::start(int width, int height) {
    backend_ = std::make_unique<Backend>();
    damaged_.clear();
    width = std::clamp(width, 1, Image::kMaxSide);
    height = std::clamp(height, 1, Image::kMaxSide);
    viewport_.width = width;
    viewport_.height = height;
    pixels_.assign(std::size_t(width) * height, 0);
    backend_->pixels = pixels_.data();
    backend_->width = width;
    backend_->height = height;
    backend_->designToPixel = Affine::from(viewport_.designToPixel());
    backend_->clip = backend_->whole();
    backend_->target =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, pixels_.data(), width * 4);
}

SoftwareRenderer::~SoftwareRenderer() = default;

namespace {
uint32_t premultipliedValue(Color4B color) {
    pixman_color_t c = premultiplied(color);
    return (uint32_t(c.alpha >> 8) << 24) | (uint32_t(c.red >> 8) << 16) |
           (uint32_t(c.green >> 8) << 8) | uint32_t(c.blue >> 8);
}
}  // namespace

void SoftwareRenderer::Backend::fill(uint32_t value, Box box) {
    pixman_fill(pixels, width, 32, box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0, value);
}

void SoftwareRenderer::clear(Color4B color) {
    backend_->damage.forget();
    backend_->pendingFill = premultipliedValue(color);
}

const uint32_t* SoftwareRenderer::pixels() const {
    backend_->flush();
    return pixels_.data();
}

void SoftwareRenderer::Backend::fillAround(const DrawList& list) {
    // A quad copied opaquely replaces every pixel under it, the clear's included, so the
    // clear need not paint there: the backgrounds at the start of a list usually cover most
    // of the target.
    constexpr std::size_t kLooked = 8;
    clip = whole();
    pixman_region32_t covered, rest;
    pixman_region32_init(&covered);
    for (std::size_t i = 0; i < list.size() && i < kLooked; ++i) {
        const DrawQuad& quad = list[i];
        const Placement p = place(designToPixel, quad);
        if (!p.visible || !quad.texture) continue;
        Box box;
        bool exact = false;
        drawTextured(quad, p.toPixel, whole(), exact, &box);
        if (!box.empty()) {
            pixman_region32_union_rect(&covered, &covered, box.x0, box.y0,
                                       unsigned(box.x1 - box.x0), unsigned(box.y1 - box.y0));
        }
    }
    pixman_region32_init_rect(&rest, 0, 0, unsigned(width), unsigned(height));
    pixman_region32_subtract(&rest, &rest, &covered);
    int n = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(&rest, &n);
    for (int i = 0; i < n; ++i)
        fill(*pendingFill, {boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2});
    pixman_region32_fini(&rest);
    pixman_region32_fini(&covered);
    pendingFill.reset();
}

void SoftwareRenderer::draw(const DrawList& list) {
    stats_ = {};
    if (backend_->pendingFill) backend_->fillAround(list);
    for (const DrawQuad& quad : list) draw(quad);
    backend_->notes.endFrame();
    backend_->copies.endFrame();
}

void SoftwareRenderer::draw(const DrawQuad& quad) {
    backend_->flush();
    backend_->damage.forget();
    backend_->clip = backend_->whole();
    bool exact = false;
    if (!backend_->draw(quad, place(backend_->designToPixel, quad), exact)) {
        ++stats_.skipped;
        return;
    }
    ++stats_.drawn;
    if (exact) ++stats_.exact;
}

void SoftwareRenderer::drawFrame(const DrawList& list, Color4B background) {
    stats_ = {};
    Backend& b = *backend_;
    b.flush();
    const Box target = b.whole();
    b.boxes.clear();
    std::vector<Placement>& placements = b.placements;
    placements.clear();
    for (const DrawQuad& quad : list) {
        placements.push_back(place(b.designToPixel, quad));
        b.boxes.push_back(reach(placements.back(), quad, target));
    }
    const uint32_t value = premultipliedValue(background);
    const std::vector<Box>& damage = b.damage.update(list, b.boxes, value, target);
    damaged_ = damage;
    for (const Box& damaged : damage) {
        b.fill(value, damaged);
        stats_.repainted += damaged.area();
        // The triangles of turned solid quads honour the clip through pixman's.
        const bool part = damaged != target;
        if (part) {
            pixman_region32_t region;
            pixman_region32_init_rect(&region, damaged.x0, damaged.y0,
                                      unsigned(damaged.x1 - damaged.x0),
                                      unsigned(damaged.y1 - damaged.y0));
            pixman_image_set_clip_region32(b.target, &region);
            pixman_region32_fini(&region);
        }
        b.clip = damaged;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!b.boxes[i].intersects(damaged)) continue;
            bool exact = false;
            if (!b.draw(list[i], placements[i], exact)) {
                ++stats_.skipped;
                continue;
            }
            ++stats_.drawn;
            if (exact) ++stats_.exact;
        }
        if (part) pixman_image_set_clip_region32(b.target, nullptr);
    }
    b.clip = target;
    b.notes.endFrame();
    // A frame that painted nothing did not use the copies; they stay for the next one.
    if (!damage.empty()) b.copies.endFrame();
}

bool SoftwareRenderer::Backend::draw(const DrawQuad& quad, const Placement& p, bool& exact) {
    if (!p.visible) return false;
    return quad.texture ? drawTextured(quad, p.toPixel, whole(), exact)
                        : drawSolid(quad, p.toPixel, whole());
}

bool SoftwareRenderer::Backend::drawSolid(const DrawQuad& quad, const Affine& m, Box bounds) {
    const double w = quad.size.width, h = quad.size.height;
    const pixman_op_t op = quad.blend == BlendMode::Additive ? PIXMAN_OP_ADD
                           : quad.color.a == 255             ? PIXMAN_OP_SRC
                                                             : PIXMAN_OP_OVER;
    pixman_color_t colour = premultiplied(quad.color);
    pixman_image_t* source = pixman_image_create_solid_fill(&colour);
    double minX, minY, maxX, maxY;
    extent(m, w, h, minX, minY, maxX, maxY);
    bool drawn = false;
    if (near(m.b, 0, kEps) && near(m.c, 0, kEps)) {
        Box box = centreBox(minX, minY, maxX, maxY).clipped(bounds).clipped(clip);
        if (!box.empty()) {
            pixman_image_composite32(op, source, nullptr, target, 0, 0, 0, 0, box.x0, box.y0,
                                     box.x1 - box.x0, box.y1 - box.y0);
            drawn = true;
        }
    } else if (!coverBox(minX, minY, maxX, maxY).clipped(bounds).clipped(clip).empty()) {
        // A turned rectangle, cut to the target first (pixman's 16.16 coordinates would
        // overflow for a huge one), then drawn as a fan of triangles with smoothed edges.
        // SRC would wipe the pixels around them inside the mask's box, so opaque ones
        // go OVER too.
        std::vector<Vec2d> polygon(4);
        m.apply(0, 0, polygon[0].x, polygon[0].y);
        m.apply(w, 0, polygon[1].x, polygon[1].y);
        m.apply(w, h, polygon[2].x, polygon[2].y);
        m.apply(0, h, polygon[3].x, polygon[3].y);
        polygon = clipToBox(std::move(polygon), bounds);
        std::vector<pixman_triangle_t> fan;
        auto point = [](const Vec2d& p) { return pixman_point_fixed_t{fixed(p.x), fixed(p.y)}; };
        for (std::size_t i = 2; i < polygon.size(); ++i) {
            fan.push_back({point(polygon[0]), point(polygon[i - 1]), point(polygon[i])});
        }
        if (!fan.empty()) {
            pixman_composite_triangles(op == PIXMAN_OP_SRC ? PIXMAN_OP_OVER : op, source, target,
                                       PIXMAN_a8, 0, 0, 0, 0, int(fan.size()), fan.data());
            drawn = true;
        }
    }
    pixman_image_unref(source);
    return drawn;
}

bool SoftwareRenderer::Backend::drawTextured(const DrawQuad& quad, const Affine& toPixel,
                                             Box bounds, bool& exact, Box* copyOnly) {
    const TexturePtr& texture = quad.texture;
    const Rect& src = quad.source;
    if (src.size.width <= 0 || src.size.height <= 0) return false;
    // The texels that may be sampled; outside them the quad is transparent.
    const int ix0 = std::clamp(int(std::floor(src.origin.x + kPixelEps)), 0, texture->width());
    const int iy0 = std::clamp(int(std::floor(src.origin.y + kPixelEps)), 0, texture->height());
    const int ix1 = std::clamp(int(std::ceil(src.maxX() - kPixelEps)), 0, texture->width());
    const int iy1 = std::clamp(int(std::ceil(src.maxY() - kPixelEps)), 0, texture->height());
    if (ix1 <= ix0 || iy1 <= iy0) return false;
    const int subW = ix1 - ix0, subH = iy1 - iy0;

    const double w = quad.size.width, h = quad.size.height;
    const double su = src.size.width / w, sv = src.size.height / h;
    // Local (y up) -> texels of the sub-image (y down, or up when flipped).
    const Affine toTexel =
        quad.flipY
            ? Affine{su, 0, 0, sv, src.origin.x - ix0, src.origin.y - iy0}
            : Affine{su, 0, 0, -sv, src.origin.x - ix0, src.origin.y + src.size.height - iy0};
    const Affine s = toTexel * toPixel.inverted();

    double minX, minY, maxX, maxY;
    extent(toPixel, w, h, minX, minY, maxX, maxY);
    const bool axisAligned = near(toPixel.b, 0, kEps) && near(toPixel.c, 0, kEps);
    // The quad's own pixels, where the filtered loop's set-up starts, and those of them it
    // may paint now.
    const Box own =
        (axisAligned ? centreBox(minX, minY, maxX, maxY) : coverBox(minX, minY, maxX, maxY))
            .clipped(bounds);
    Box box = own.clipped(clip);
    if (box.empty()) return false;
    TextureNotes::Note& note = notes.note(texture, ix0, iy0, subW, subH);
    const TextureNotes::Coverage coverage = note.coverage();
    if (coverage == TextureNotes::Coverage::Transparent) return false;

    const bool additive = quad.blend == BlendMode::Additive;
    if (axisAligned) {
        // One colour throughout (a dimmer, a flat panel): every sample, filtered or not, is
        // that texel, so a fill draws the same pixels without reading the texture.
        if (std::optional<uint32_t> texel = note.uniform()) {
            if (copyOnly) return false;
            fillUniform(*texel, quad.color, additive, box);
            return true;
        }
    }
    const bool white = quad.color.r == 255 && quad.color.g == 255 && quad.color.b == 255;
    const uint8_t opacity = quad.color.a;
    const uint32_t* block = texture->data() + std::size_t(iy0) * texture->width() + ix0;
    const int stride = texture->width();
    const bool untransformed = near(s.a, 1, kEps) && near(s.d, 1, kEps) && near(s.b, 0, kEps) &&
                               near(s.c, 0, kEps) && nearInteger(s.tx) && nearInteger(s.ty);
    if (!untransformed || !white) {
        if (copyOnly) return false;
        // Scaled, turned, off the pixel grid or tinted: our own filtered loop.
        const double m[6] = {s.a, s.b, s.c, s.d, s.tx, s.ty};
        const Edges edges = axisAligned ? Edges::Crisp : Edges::Fade;
        const uint32_t* padded = note.padded(*texture, edges);
        FilteredCopies::Key key{texture->id(), ix0, iy0, subW, subH, {}, own, 0, edges};
        for (int i = 0; i < 6; ++i) key.map[i] = bitCast<uint64_t>(m[i]);
        key.colour = uint32_t(quad.color.r) | uint32_t(quad.color.g) << 8 |
                     uint32_t(quad.color.b) << 16 | uint32_t(quad.color.a) << 24;
        const FilteredCopies::Copy* copy = copies.find(key, [&](const PixelBox& into) {
            blitBilinear(padded, subW, subH, m, into, quad.color, false, edges);
        });
        if (copy) {
            blendCopy(*copy, own, box, pixels, width, additive);
            return true;
        }
        blitBilinear(
            padded, subW, subH, m,
            {pixels, width, own.x0, own.y0, own.x1, own.y1, box.x0, box.y0, box.x1, box.y1},
            quad.color, additive, edges);
        return true;
    }
    // Texel (x + off) lands on pixel x: copy, skip or blend without filtering.
    const int offX = int(std::lround(s.tx)), offY = int(std::lround(s.ty));
    box = box.clipped({-offX, -offY, subW - offX, subH - offY});
    if (box.empty()) return false;
    exact = true;
    if (copyOnly) {
        const bool replaces =
            !additive && opacity == 255 && coverage == TextureNotes::Coverage::Opaque;
        if (replaces) *copyOnly = box;
        return false;
    }
    if (!additive && opacity == 255 && coverage != TextureNotes::Coverage::Opaque) {
        const TexelRuns* runs = note.runs(*texture);
        if (runs && runs->mixedShare() < 0.5) {
            blitRuns(*runs, block, stride, box.x0 + offX, box.y0 + offY, box.x1 - box.x0,
                     box.y1 - box.y0, pixels, width, box.x0, box.y0);
            return true;
        }
    }
    pixman_op_t op = PIXMAN_OP_OVER;
    if (additive) {
        op = PIXMAN_OP_ADD;
    } else if (opacity == 255 && coverage == TextureNotes::Coverage::Opaque) {
        op = PIXMAN_OP_SRC;  // nothing underneath shows through: a plain copy
    }
    pixman_image_t* image = pixman_image_create_bits(PIXMAN_a8r8g8b8, subW, subH,
                                                     const_cast<uint32_t*>(block), stride * 4);
    pixman_image_t* mask = nullptr;
    if (opacity != 255) {
        pixman_color_t alpha{0, 0, 0, uint16_t(opacity * 257)};
        mask = pixman_image_create_solid_fill(&alpha);
    }
    pixman_image_composite32(op, image, mask, target, box.x0 + offX, box.y0 + offY, 0, 0, box.x0,
                             box.y0, box.x1 - box.x0, box.y1 - box.y0);
    if (mask) pixman_image_unref(mask);
    pixman_image_unref(image);
    return true;
}

void SoftwareRenderer::Backend::fillUniform(uint32_t texel, Color4B tint, bool additive, Box box) {
    // The texel tinted as the bilinear loop tints it: each channel times tint times opacity.
    auto channel = [&](int shift, uint32_t factor) {
        return uint16_t(pixel::multiply((texel >> shift) & 0xFF, factor) * 257);
    };
    const pixman_color_t colour{channel(16, pixel::multiply(tint.r, tint.a)),
                                channel(8, pixel::multiply(tint.g, tint.a)),
                                channel(0, pixel::multiply(tint.b, tint.a)), channel(24, tint.a)};
    const pixman_op_t op = additive                 ? PIXMAN_OP_ADD
                           : colour.alpha == 0xFFFF ? PIXMAN_OP_SRC
                                                    : PIXMAN_OP_OVER;
    pixman_image_t* source = pixman_image_create_solid_fill(&colour);
    pixman_image_composite32(op, source, nullptr, target, 0, 0, 0, 0, box.x0, box.y0,
                             box.x1 - box.x0, box.y1 - box.y0);
    pixman_image_unref(source);
}

Image SoftwareRenderer::readImage() const {
    backend_->flush();
    return Image::fromPremultiplied(pixels_.data(), width(), height(), width());
}

TexturePtr SoftwareRenderer::toTexture(std::string name) const {
    backend_->flush();
    return std::make_shared<const Texture>(width(), height(), pixels_, std::move(name));
}

}  // namespace engine
