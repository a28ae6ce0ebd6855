/*
 * Turns a list of quads into vertices on the CPU and hands them to GL in as few draw calls as the
 * list's order allows. draw() filters the quads, addQuad() resolves each texture and appends four
 * vertices to vertices_ while extending or opening an entry in batches_, and submit() uploads the
 * vertices at once and issues one call per batch. Both vectors are refilled by each draw, while
 * the index buffer and the white texel last as long as the context. viewport_ supplies the mapping
 * to pixels as well as the size used for clearing and reading back.
 */
#include "engine/render/gles/GlesRenderer.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <cstddef>
#include <optional>

#include "engine/render/PixelScalar.h"
#include "engine/render/gles/GlesRenderTarget.h"

namespace engine {

namespace {

// Quads one draw call may hold: four vertices each, indexed by 16-bit numbers.
constexpr std::size_t kMaxBatchQuads = 8192;

// A transform that can place a quad: finite, and not squashing it to a line or a point.
bool drawable(const AffineTransform& m) {
    // The last test is the determinant: scales of 2 and 3 give 6 and pass, while a zero scale on
    // either axis gives 0 and the quad is skipped.
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty) && m.a * m.d - m.b * m.c != 0.0f;
}

}  // namespace

GlesRenderer::GlesRenderer(Rect view) {
    viewport_.view = view;
    build();
}

GlesRenderer::~GlesRenderer() {
    // Only the names made by build() go here; program_ and textures_ delete their own when they
    // are destroyed after this body.
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    if (white_) glDeleteTextures(1, &white_);
}

// Expects the three names to be 0 on entry. If the program fails they stay 0, so the destructor
// has nothing to delete for them.
bool GlesRenderer::build() {
    if (!program_.build()) return false;
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    std::vector<uint16_t> indices;
    indices.reserve(kMaxBatchQuads * 6);
    // Each quad becomes two triangles sharing the diagonal from corner 0 to corner 2; quad 1 gives
    // 4, 5, 6, 4, 6, 7. The highest index is 8192 * 4 - 1 = 32767, which fits in 16 bits.
    for (std::size_t q = 0; q < kMaxBatchQuads; ++q)
        for (std::size_t i : {0, 1, 2, 0, 2, 3}) indices.push_back(uint16_t(q * 4 + i));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    const uint32_t white = 0xFFFFFFFFu;
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    // The default minifying filter expects mipmaps, and without them the texel would sample as
    // black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

// Names are dropped before build() because they belong to the old context; deleting them now could
// hit objects of the new one that were given the same numbers.
void GlesRenderer::contextLost() {
    program_.forget();
    textures_.forget();
    vertexBuffer_ = indexBuffer_ = white_ = 0;
    build();
}

void GlesRenderer::setOutputSize(int width, int height) {
    // Keeping both sides at 1 or more leaves the design-to-pixel scale invertible for a non-empty
    // view, and gives readImage() at least one pixel.
    viewport_.width = width > 0 ? width : 1;
    viewport_.height = height > 0 ? height : 1;
}

void GlesRenderer::clear(Color4B color) {
    glViewport(0, 0, viewport_.width, viewport_.height);
    // glClear obeys the scissor box and the colour mask, so state left by other drawing could
    // otherwise limit the fill.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Straight colour in, premultiplied pixels in the target, as every quad leaves them.
    const float a = color.a / 255.0f;
    glClearColor(color.r / 255.0f * a, color.g / 255.0f * a, color.b / 255.0f * a, a);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Expects a quad that passed the checks in draw(): the divisions by its width and height below
// rely on both being above zero.
void GlesRenderer::addQuad(const DrawQuad& q, const AffineTransform& toPixel) {
    unsigned int texture = white_;
    std::optional<uint32_t> solidTexel;
    if (q.texture) {
        const GlesTextureCache::Use use = textures_.get(q.texture);
        if (use.solid) {
            solidTexel = use.texel;
        } else if (use.name) {
            texture = use.name;
        } else {
            // Leaving before batches_ or vertices_ is touched keeps the batch counts in step with
            // the vertices.
            ++stats_.skipped;
            return;
        }
    }
    // Only the last batch may grow, which preserves painting order: textures A, B, A make three
    // batches. The new batch's first quad is read from vertices_ before this quad's corners are
    // added.
    if (batches_.empty() || batches_.back().texture != texture ||
        batches_.back().blend != q.blend || batches_.back().quads == kMaxBatchQuads)
        batches_.push_back({texture, q.blend, vertices_.size() / 4, 0});
    ++batches_.back().quads;
    ++stats_.quads;

    // The colour and clamp fields are the same for all four corners, so they are filled once and
    // only position and texture coordinates change in the loop.
    Vertex v{};
    v.r = uint8_t(pixel::multiply(q.color.r, q.color.a));
    v.g = uint8_t(pixel::multiply(q.color.g, q.color.a));
    v.b = uint8_t(pixel::multiply(q.color.b, q.color.a));
    v.a = q.color.a;
    if (solidTexel) {
        // What the shader would make of the one texel: the tint times it, channel by channel.
        const uint32_t t = *solidTexel;
        v.r = uint8_t(pixel::multiply(v.r, (t >> 16) & 0xFF));
        v.g = uint8_t(pixel::multiply(v.g, (t >> 8) & 0xFF));
        v.b = uint8_t(pixel::multiply(v.b, t & 0xFF));
        v.a = uint8_t(pixel::multiply(v.a, t >> 24));
    }
    float tw = 1, th = 1;
    // Solid quads sample the middle of the white texel: with a side of 1 and no length, the clamp
    // below collapses to 0.5 and so do the coordinates.
    Rect src(0.5f, 0.5f, 0, 0);
    if (q.texture && !solidTexel) {
        tw = float(q.texture->width());
        th = float(q.texture->height());
        src = q.source;
    }
    // Samples stay between the outermost texel centres of the source rectangle: its edge
    // texels repeat outwards, and nothing next to it in the texture shows.
    auto centres = [](float start, float length, float side, float& lo, float& hi) {
        lo = (start + 0.5f) / side;
        hi = (start + length - 0.5f) / side;
        // A source under one texel wide would give crossed limits, so both become its middle:
        // start 10 and length 0.5 give 10.5 and 10, replaced by 10.25. For comparison, length 4
        // gives 10.5 to 13.5.
        if (hi < lo) lo = hi = (start + length / 2) / side;
    };
    centres(src.origin.x, src.size.width, tw, v.u0, v.u1);
    centres(src.origin.y, src.size.height, th, v.v0, v.v1);

    // The quad's own transform applies first, taking its corners to design space, and then the
    // viewport takes them to pixels.
    const AffineTransform m = toPixel * q.transform;
    const float qw = q.size.width, qh = q.size.height;
    const Vec2 corners[4] = {{0, 0}, {qw, 0}, {qw, qh}, {0, qh}};
    for (const Vec2& c : corners) {
        const Vec2 p = m.apply(c);
        v.x = p.x;
        v.y = p.y;
        // Corners count upwards from the quad's bottom, while texture rows start at the top;
        // unflipped, the corner at y = 0 gets 1, the source's bottom edge.
        const float fy = q.flipY ? c.y / qh : 1.0f - c.y / qh;  // 0 at the source's top row
        v.u = (src.origin.x + c.x / qw * src.size.width) / tw;
        v.v = (src.origin.y + fy * src.size.height) / th;
        vertices_.push_back(v);
    }
}

void GlesRenderer::draw(const DrawList& list) {
    stats_ = {};
    if (!ready()) return;
    vertices_.clear();
    batches_.clear();
    const AffineTransform toPixel = viewport_.designToPixel();
    for (const DrawQuad& q : list) {
        // The sizes are tested as "not above zero" so that NaN is rejected too.
        const bool empty =
            q.color.a == 0 || !(q.size.width > 0) || !(q.size.height > 0) ||
            (q.texture && (!(q.source.size.width > 0) || !(q.source.size.height > 0))) ||
            !drawable(q.transform);
        if (empty) {
            ++stats_.skipped;
            continue;
        }
        addQuad(q, toPixel);
    }
    submit();
    // Batches hold bare GL names, so uploads are freed only after submit() has drawn with them.
    textures_.purge();
}

void GlesRenderer::submit() {
    stats_.batches = batches_.size();
    if (batches_.empty()) return;
    glViewport(0, 0, viewport_.width, viewport_.height);
    // These states may have been changed by whoever else draws in the context, so they are set on
    // each submit rather than assumed.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    program_.use(viewport_.width, viewport_.height);
    glActiveTexture(GL_TEXTURE0);
    // The attribute pointers set in the loop refer to whichever array buffer is bound at that
    // moment, so this binding must last until the loop ends.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    for (unsigned int a :
         {GlesProgram::kPosition, GlesProgram::kTexCoord, GlesProgram::kClamp, GlesProgram::kColor})
        glEnableVertexAttribArray(a);

    BlendMode blend = batches_.front().blend;
    // Forces the first batch to set the blend function, as its mode equals the starting value of
    // blend.
    bool blendSet = false;
    for (const Batch& b : batches_) {
        if (!blendSet || b.blend != blend) {
            blend = b.blend;
            blendSet = true;
            glBlendFunc(GL_ONE, blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        }
        glBindTexture(GL_TEXTURE_2D, b.texture);
        // GL ES 2 has no base vertex: the batch's attributes start at its first vertex.
        const std::size_t base = b.firstQuad * 4 * sizeof(Vertex);
        // Offsets are in bytes from the start of the buffer: a vertex takes 36, so a batch whose
        // first quad is 3 starts at 3 * 4 * 36 = 432.
        auto at = [base](std::size_t field) { return reinterpret_cast<const void*>(base + field); };
        constexpr GLsizei stride = sizeof(Vertex);
        glVertexAttribPointer(GlesProgram::kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(Vertex, x)));
        glVertexAttribPointer(GlesProgram::kTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(Vertex, u)));
        glVertexAttribPointer(GlesProgram::kClamp, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(Vertex, u0)));
        glVertexAttribPointer(GlesProgram::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              at(offsetof(Vertex, r)));
        // The null pointer is offset 0 in the bound index buffer; every batch reuses the same
        // leading indices because its attributes were shifted instead.
        glDrawElements(GL_TRIANGLES, GLsizei(b.quads * 6), GL_UNSIGNED_SHORT, nullptr);
    }

    for (unsigned int a :
         {GlesProgram::kPosition, GlesProgram::kTexCoord, GlesProgram::kClamp, GlesProgram::kColor})
        glDisableVertexAttribArray(a);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

Image GlesRenderer::readImage() const {
    const int w = viewport_.width, h = viewport_.height;
    std::vector<uint8_t> rgba(std::size_t(w) * std::size_t(h) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL hands the bottom row first; our pictures start at the top.
    std::vector<uint32_t> argb(std::size_t(w) * std::size_t(h));
    // With h = 3, output row 0 comes from GL row 2. The bytes arrive as R, G, B, A and are
    // repacked into words with alpha on top.
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = rgba.data() + std::size_t(h - 1 - y) * std::size_t(w) * 4;
        uint32_t* out = argb.data() + std::size_t(y) * std::size_t(w);
        for (int x = 0; x < w; ++x, row += 4)
            out[x] = uint32_t(row[3]) << 24 | uint32_t(row[0]) << 16 | uint32_t(row[1]) << 8 |
                     uint32_t(row[2]);
    }
    return Image::fromPremultiplied(argb.data(), w, h, w);
}

std::unique_ptr<Renderer::Target> GlesRenderer::newTarget(int width, int height) {
    // The target keeps a reference to this renderer, so it has to be destroyed first.
    auto target = std::make_unique<GlesRenderTarget>(*this, width, height);
    if (target->ok()) return target;
    return Renderer::newTarget(width, height);
}

}  // namespace engine
