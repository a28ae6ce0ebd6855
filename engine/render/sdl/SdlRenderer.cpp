/*
 * Turns a list of textured or plain quads into SDL calls. draw() measures the output, maps quads
 * to pixels and gathers neighbours that share a texture and blend mode into one batch, which
 * flush() submits; where copies_ is set, textured quads go through copy() instead. upload() keeps
 * SDL textures in State under the Texture's id, and draw() ends by letting purge() drop those
 * whose source has expired. The constructor's test of custom blend modes decides both the form of
 * the uploaded texels and that of the vertex colours, so the two must change together.
 */
#include "engine/render/sdl/SdlRenderer.h"

#include <SDL.h>  // SDL_RenderGeometry, textures, blend modes

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/PixelScalar.h"
#include "engine/render/Texture.h"

namespace engine {

struct SdlRenderer::State {
    // The weak reference lets purge() see that a Texture is gone without keeping it alive. The SDL
    // texture belongs to this map and has to be destroyed by hand before its entry is erased.
    struct Upload {
        std::weak_ptr<const Texture> source;
        SDL_Texture* texture = nullptr;
    };
    std::unordered_map<uint64_t, Upload> uploads;
    std::unordered_set<uint64_t> failed;  // uploads that failed once are not retried
    SDL_BlendMode normal = SDL_BLENDMODE_BLEND;
    SDL_BlendMode additive = SDL_BLENDMODE_ADD;

    // The batch being gathered: consecutive quads with one texture and blend mode.
    std::vector<SDL_Vertex> vertices;
    // Six per quad, pointing into the four vertices that quad added.
    std::vector<int> indices;
    // Null stands for quads without a texture.
    SDL_Texture* batchTexture = nullptr;
    SDL_BlendMode batchBlend = SDL_BLENDMODE_NONE;
};

namespace {

// Finds out by trying: SDL returns non-zero for a mode the renderer cannot do. The former draw
// blend mode is put back, since a host's renderer may rely on it.
bool supports(SDL_Renderer* renderer, SDL_BlendMode mode) {
    SDL_BlendMode previous;
    SDL_GetRenderDrawBlendMode(renderer, &previous);
    bool ok = SDL_SetRenderDrawBlendMode(renderer, mode) == 0;
    SDL_SetRenderDrawBlendMode(renderer, previous);
    return ok;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Rect view)
    : renderer_(renderer), state_(std::make_unique<State>()) {
    viewport_.view = view;
    if (!renderer_) return;
    SDL_RendererInfo info;
    copies_ = SDL_GetRendererInfo(renderer_, &info) == 0 && info.name &&
              std::strcmp(info.name, "software") == 0;
    // Our texels are premultiplied: "over" is src + dst * (1 - srcAlpha), which SDL's
    // stock BLEND mode (meant for straight alpha) is not. Renderers that cannot do
    // custom modes (the software one) get straight-alpha copies and the stock modes.
    SDL_BlendMode over = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    // The source factor is one because the texel is already scaled by its alpha; SDL's stock ADD
    // would scale it a second time.
    SDL_BlendMode add = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE,
                                                   SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                                   SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
    // Both modes or neither: premultiplied_ is one switch for all texels and colours, so one
    // custom mode beside one stock mode would blend wrongly.
    if (supports(renderer_, over) && supports(renderer_, add)) {
        premultiplied_ = true;
        state_->normal = over;
        state_->additive = add;
    }
}

std::unique_ptr<SdlRenderer> SdlRenderer::forWindow(SDL_Window* window, bool software) {
    SDL_Renderer* renderer = nullptr;
    if (!software)
        renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "spotdiff: no renderer: %s\n", SDL_GetError());
        return nullptr;
    }
    auto owner = std::make_unique<SdlRenderer>(renderer);
    // The constructor only borrows a renderer, so ownership is recorded here, before the object is
    // handed out.
    owner->owned_ = true;
    return owner;
}

SdlRenderer::~SdlRenderer() {
    // Textures go first: SDL_DestroyRenderer frees those left on it, so destroying them afterwards
    // would touch freed memory. A borrowed renderer lives on and would otherwise keep them.
    for (auto& [id, upload] : state_->uploads) SDL_DestroyTexture(upload.texture);
    if (owned_) SDL_DestroyRenderer(renderer_);
}

std::size_t SdlRenderer::cachedTextureCount() const {
    return state_->uploads.size();
}

void SdlRenderer::clear(Color4B color) {
    if (!renderer_) return;
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::present() {
    if (renderer_) SDL_RenderPresent(renderer_);
}

Image SdlRenderer::readImage() const {
    int w = 0, h = 0;
    // Without a renderer both sizes stay 0, the read below is skipped and an empty image is
    // returned.
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    Image image(w, h);
    if (w > 0 && h > 0 &&
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, image.data(), w * 4) !=
            0) {
        Log::format("SdlRenderer: cannot read the output: %s", SDL_GetError());
        return Image();
    }
    return image;
}

void SdlRenderer::purge() {
    // erase() already returns the next entry, so the iterator is advanced by hand only when an
    // entry stays.
    for (auto it = state_->uploads.begin(); it != state_->uploads.end();) {
        if (it->second.source.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = state_->uploads.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Texture* SdlRenderer::upload(const TexturePtr& texture) {
    auto& uploads = state_->uploads;
    if (auto it = uploads.find(texture->id()); it != uploads.end()) return it->second.texture;
    if (state_->failed.count(texture->id())) return nullptr;
    const int w = texture->width(), h = texture->height();
    // A texture with no area takes the same path as a refused one: it is logged once and its id
    // remembered.
    SDL_Texture* t = w > 0 && h > 0 ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                                        SDL_TEXTUREACCESS_STATIC, w, h)
                                    : nullptr;
    if (!t) {
        state_->failed.insert(texture->id());
        Log::format("SdlRenderer: cannot upload texture \"%s\" (%dx%d): %s",
                    texture->name().c_str(), w, h, SDL_GetError());
        return nullptr;
    }
    if (premultiplied_) {
        SDL_UpdateTexture(t, nullptr, texture->data(), w * 4);
    } else {
        // A copy, so the Texture's own pixels stay premultiplied.
        std::vector<uint32_t> straight(texture->pixels());
        for (uint32_t& p : straight) {
            uint32_t a = p >> 24;
            // Alpha 0 would divide by zero, and at 255 both forms are equal.
            if (a == 0 || a == 255) continue;
            // Rounded division: c = 64 at a = 128 gives (16320 + 64) / 128 = 128. The cap matters
            // when a channel exceeds its alpha, as the result would spill into the neighbouring
            // channel's bits.
            auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
            p = (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) |
                un(p & 0xFF);
        }
        SDL_UpdateTexture(t, nullptr, straight.data(), w * 4);
    }
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    uploads.emplace(texture->id(), State::Upload{texture, t});
    // The renderer keeps the picture now; a picture file's texture lets its own copy go (it is
    // decoded again should the software renderer or a screenshot ever read it).
    texture->releasePixels();
    return t;
}

// Draws with the batch's current texture and blend mode, so it has to run before either is
// changed.
void SdlRenderer::flush() {
    State& s = *state_;
    if (s.indices.empty()) return;
    // SDL takes the blend mode from the texture when there is one, otherwise from the renderer's
    // draw state.
    if (s.batchTexture) {
        SDL_SetTextureBlendMode(s.batchTexture, s.batchBlend);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, s.batchBlend);
    }
    SDL_RenderGeometry(renderer_, s.batchTexture, s.vertices.data(), int(s.vertices.size()),
                       s.indices.data(), int(s.indices.size()));
    s.vertices.clear();
    s.indices.clear();
}

// Reduces the quad's transform to what SDL_RenderCopyExF accepts: an upright rectangle, a turn
// about its centre and a flip. Three mapped corners are enough because an affine map keeps the
// quad a parallelogram.
void SdlRenderer::copy(const DrawQuad& q, SDL_Texture* texture, const AffineTransform& toPixel) {
    const AffineTransform m = toPixel * q.transform;
    const float qw = q.size.width, qh = q.size.height;
    // On screen (y down) the texture's top row runs from topLeft to topRight, its left
    // column from topLeft down to bottomLeft.
    const Vec2 topLeft = m.apply({0, qh}), topRight = m.apply({qw, qh});
    const Vec2 bottomLeft = m.apply({0, 0});
    const float ux = topRight.x - topLeft.x, uy = topRight.y - topLeft.y;
    const float vx = bottomLeft.x - topLeft.x, vy = bottomLeft.y - topLeft.y;
    const float width = std::hypot(ux, uy);
    // The signed area in pixels, negative when the quad is mirrored. An upright 10 x 5 quad has ux
    // = 10 and vy = 5, so the area is 50 and the height below comes back as 50 / 10 = 5.
    const float cross = ux * vy - uy * vx;
    if (width <= 0 || cross == 0) return;
    // A copy can turn and stretch but not shear (a turned quad in a window that is not 4:3):
    // the height keeps the quad's area.
    const float height = std::fabs(cross) / width;
    // The middle of a diagonal is the parallelogram's centre, which is also the pivot SDL uses
    // when given no centre.
    const float cx = (topRight.x + bottomLeft.x) / 2, cy = (topRight.y + bottomLeft.y) / 2;
    const SDL_FRect dst{cx - width / 2, cy - height / 2, width, height};
    const SDL_Rect src{int(std::lround(q.source.origin.x)), int(std::lround(q.source.origin.y)),
                       int(std::lround(q.source.size.width)),
                       int(std::lround(q.source.size.height))};
    if (src.w <= 0 || src.h <= 0) return;
    // Width is measured along the top edge, so a mirror in either direction becomes a vertical
    // flip: with ux = -10 and vy = 5 the angle is 180 degrees and the flip restores the rows. A
    // mirror and flipY together cancel out.
    const bool mirrored = cross < 0;
    const SDL_RendererFlip flip = mirrored != q.flipY ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    const double degrees = std::atan2(double(uy), double(ux)) * 180.0 / 3.14159265358979323846;
    SDL_SetTextureColorMod(texture, q.color.r, q.color.g, q.color.b);
    SDL_SetTextureAlphaMod(texture, q.color.a);
    SDL_RenderCopyExF(renderer_, texture, &src, &dst, degrees, nullptr, flip);
}

void SdlRenderer::draw(const DrawList& list) {
    if (!renderer_) return;
    State& s = *state_;
    // The output in the renderer's own units: a render target, or the window as scaled.
    int w = 0, h = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer_)) {
        SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
    } else {
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    }
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(renderer_, &lw, &lh);
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    // A logical size, when set, is already the unit drawn in. Otherwise the scale is divided out:
    // 1600 pixels at scale 2 give 800 units.
    viewport_.width = lw > 0 ? lw : int(float(w) / scaleX);
    viewport_.height = lh > 0 ? lh : int(float(h) / scaleY);
    const AffineTransform toPixel = viewport_.designToPixel();

    for (const DrawQuad& q : list) {
        // Tested before upload(), so an invisible quad does not cause its texture to be uploaded.
        if (q.color.a == 0 || q.size.width <= 0 || q.size.height <= 0) continue;
        SDL_Texture* texture = nullptr;
        if (q.texture) {
            if (q.source.size.width <= 0 || q.source.size.height <= 0) continue;
            texture = upload(q.texture);
            // Going on with null would draw a plain coloured box in the picture's place.
            if (!texture) continue;
        }
        const SDL_BlendMode blend = q.blend == BlendMode::Additive ? s.additive : s.normal;
        if (copies_ && texture) {
            // The copy is issued at once, so quads gathered earlier must go out first to keep the
            // list's order.
            flush();
            s.batchTexture = nullptr;
            SDL_SetTextureBlendMode(texture, blend);
            copy(q, texture, toPixel);
            continue;
        }
        if (texture != s.batchTexture || blend != s.batchBlend) {
            flush();
            s.batchTexture = texture;
            s.batchBlend = blend;
        }
        SDL_Color colour{q.color.r, q.color.g, q.color.b, q.color.a};
        // The vertex colour multiplies the texel, and the blend mode no longer applies alpha to
        // the source, so a fade has to be scaled into the colour channels too.
        if (premultiplied_) {
            colour = {uint8_t(pixel::multiply(q.color.r, q.color.a)),
                      uint8_t(pixel::multiply(q.color.g, q.color.a)),
                      uint8_t(pixel::multiply(q.color.b, q.color.a)), q.color.a};
        }
        const AffineTransform m = toPixel * q.transform;
        const float qw = q.size.width, qh = q.size.height;
        const Vec2 corners[4] = {{0, 0}, {qw, 0}, {qw, qh}, {0, qh}};
        const int base = int(s.vertices.size());
        for (const Vec2& c : corners) {
            SDL_Vertex v;
            Vec2 p = m.apply(c);
            v.position = {p.x, p.y};
            v.color = colour;
            v.tex_coord = {0, 0};
            if (q.texture) {
                const Rect& src = q.source;
                float fy = q.flipY ? c.y / qh : 1.0f - c.y / qh;  // 0 at the source's top row
                // SDL_RenderGeometry wants fractions of the texture: a source 64 wide at x = 32 in
                // a texture 128 wide runs from 0.25 to 0.75.
                v.tex_coord = {(src.origin.x + c.x / qw * src.size.width) / q.texture->width(),
                               (src.origin.y + fy * src.size.height) / q.texture->height()};
            }
            s.vertices.push_back(v);
        }
        // Two triangles sharing the diagonal from corner 0 to corner 2; the second quad of a batch
        // gets 4, 5, 6, 4, 6, 7.
        for (int i : {0, 1, 2, 0, 2, 3}) s.indices.push_back(base + i);
    }
    // The last batch has no following quad to push it out, and it must be submitted before purge()
    // may destroy its texture.
    flush();
    s.batchTexture = nullptr;
    purge();
}

}  // namespace engine
