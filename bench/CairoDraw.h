// cairo drawing a DrawList, the peer our software renderer is measured against.
// One ARGB32 image surface as the target; a source surface per texture that
// shares the texture's premultiplied texels (no copy), kept with its pattern
// while the texture shows; bilinear filtering like ours. A tinted quad paints
// its colour through the texture's alpha: exact for the white glyphs and
// sparkles the game tints, and the same one-pass cost for anything else.
#pragma once

#include <cairo.h>  // the peer renderer

#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Viewport.h"

namespace bench {

class CairoDraw {
  public:
    CairoDraw(int width, int height)
        : target_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
          cr_(cairo_create(target_)) {
        viewport_.width = width;
        viewport_.height = height;
        toPixel_ = viewport_.designToPixel();
    }
    ~CairoDraw() {
        cairo_destroy(cr_);
        for (auto& [id, source] : sources_) release(source);
        cairo_surface_destroy(target_);
    }
    CairoDraw(const CairoDraw&) = delete;
    CairoDraw& operator=(const CairoDraw&) = delete;

    // Fills the whole target; colour is straight alpha.
    void clear(engine::Color4B c) {
        cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(cr_, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0);
        cairo_paint(cr_);
    }

    // Paints the quads in order, then forgets the sources of textures no longer drawn.
    void draw(const engine::DrawList& list) {
        ++frame_;
        for (const engine::DrawQuad& q : list) draw(q);
        cairo_surface_flush(target_);
        for (auto it = sources_.begin(); it != sources_.end();) {
            if (it->second.lastFrame == frame_) {
                ++it;
                continue;
            }
            release(it->second);
            it = sources_.erase(it);
        }
    }

    // CAIRO_STATUS_SUCCESS unless a draw went wrong (the benchmark then reports an error).
    cairo_status_t status() const { return cairo_status(cr_); }
    // Premultiplied pixels of the target; valid until the next draw.
    const unsigned char* data() { return cairo_image_surface_get_data(target_); }
    engine::Image readImage() {
        return engine::Image::fromPremultiplied(
            reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(target_)),
            cairo_image_surface_get_width(target_), cairo_image_surface_get_height(target_),
            cairo_image_surface_get_stride(target_) / 4);
    }

  private:
    struct Source {
        engine::TexturePtr texture;  // keeps the shared texels alive
        cairo_surface_t* surface = nullptr;
        // Filtered bilinearly; its matrix stays identity, as each quad's lives on the context.
        cairo_pattern_t* pattern = nullptr;
        uint64_t lastFrame = 0;
    };

    static void release(Source& s) {
        cairo_pattern_destroy(s.pattern);
        cairo_surface_destroy(s.surface);
    }

    cairo_pattern_t* patternFor(const engine::TexturePtr& t) {
        Source& s = sources_[t->id()];
        if (!s.surface) {
            s.texture = t;
            s.surface = cairo_image_surface_create_for_data(
                reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(t->data())),
                CAIRO_FORMAT_ARGB32, t->width(), t->height(), t->width() * 4);
            s.pattern = cairo_pattern_create_for_surface(s.surface);
            cairo_pattern_set_filter(s.pattern, CAIRO_FILTER_BILINEAR);
        }
        s.lastFrame = frame_;
        return s.pattern;
    }

    void draw(const engine::DrawQuad& q) {
        using engine::AffineTransform;
        if (q.size.width <= 0 || q.size.height <= 0 || q.color.a == 0) return;
        // A quad squashed flat (a button popping from scale 0) shows nothing, and a singular
        // matrix would put the cairo context in an error state for good.
        const AffineTransform toPixel = toPixel_ * q.transform;
        if (std::fabs(toPixel.a * toPixel.d - toPixel.b * toPixel.c) < 1e-6f) return;
        cairo_save(cr_);
        cairo_set_operator(
            cr_, q.blend == engine::BlendMode::Additive ? CAIRO_OPERATOR_ADD : CAIRO_OPERATOR_OVER);
        const engine::Color4B c = q.color;
        if (!q.texture) {
            const AffineTransform& m = toPixel;
            cairo_matrix_t matrix{m.a, m.b, m.c, m.d, m.tx, m.ty};
            cairo_set_matrix(cr_, &matrix);
            cairo_rectangle(cr_, 0, 0, q.size.width, q.size.height);
            cairo_set_source_rgba(cr_, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0);
            cairo_fill(cr_);
            cairo_restore(cr_);
            return;
        }
        // User space = texel space: texel (u, v) -> local (x, y up) -> pixels.
        const engine::Rect& src = q.source;
        const double sx = q.size.width / src.size.width, sy = q.size.height / src.size.height;
        AffineTransform texelToLocal =
            q.flipY ? AffineTransform{float(sx),
                                      0,
                                      0,
                                      float(sy),
                                      float(-src.origin.x * sx),
                                      float(-src.origin.y * sy)}
                    : AffineTransform{float(sx),
                                      0,
                                      0,
                                      float(-sy),
                                      float(-src.origin.x * sx),
                                      float(q.size.height + src.origin.y * sy)};
        AffineTransform m = toPixel * texelToLocal;
        cairo_matrix_t matrix{m.a, m.b, m.c, m.d, m.tx, m.ty};
        cairo_set_matrix(cr_, &matrix);
        const bool whole = src.origin.x == 0 && src.origin.y == 0 &&
                           src.size.width == q.texture->width() &&
                           src.size.height == q.texture->height();
        if (!whole) {
            cairo_rectangle(cr_, src.origin.x, src.origin.y, src.size.width, src.size.height);
            cairo_clip(cr_);
        }
        cairo_pattern_t* pattern = patternFor(q.texture);
        const bool tinted = c.r != 255 || c.g != 255 || c.b != 255;
        if (tinted) {
            cairo_set_source_rgba(cr_, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0);
            cairo_mask(cr_, pattern);
        } else {
            cairo_set_source(cr_, pattern);
            if (c.a == 255)
                cairo_paint(cr_);
            else
                cairo_paint_with_alpha(cr_, c.a / 255.0);
        }
        cairo_restore(cr_);
    }

    engine::Viewport viewport_;
    engine::AffineTransform toPixel_;
    cairo_surface_t* target_;
    cairo_t* cr_;
    std::unordered_map<uint64_t, Source> sources_;
    uint64_t frame_ = 0;
};

}  // namespace bench
