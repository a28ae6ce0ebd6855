/*
 * Lends a framebuffer object to the shared renderer: begin() turns the GL binding and the
 * renderer's output size and view to the texture, draw() passes lists on, and end() puts all three
 * back. The constructor and toImage() make a similar detour within one call and restore the
 * caller's binding. A framebuffer name of 0 marks a target that could not be made: begin() then
 * leaves drawing_ false, which turns draw() and end() into no-ops.
 */
#include "engine/render/gles/GlesRenderTarget.h"

#include <GLES2/gl2.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/gles/GlesRenderer.h"

namespace engine {

GlesRenderTarget::GlesRenderTarget(GlesRenderer& renderer, int width, int height)
    : renderer_(renderer),
      width_(std::clamp(width, 1, Image::kMaxSide)),
      height_(std::clamp(height, 1, Image::kMaxSide)) {
    // The caller's framebuffer is not assumed to be 0, since on some platforms the screen itself
    // has another name.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // GL ES 2 treats a texture whose sides are not powers of two as incomplete unless it clamps to
    // the edge and uses no mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) {
        // Storage allocated from a null pointer has undefined contents, so it is cleared here.
        glClearColor(0, 0, 0, 0);
        glViewport(0, 0, width_, height_);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::format("GlesRenderTarget: cannot make a %dx%d target (framebuffer status 0x%x)",
                    width_, height_, status);
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteTextures(1, &texture_);
        framebuffer_ = texture_ = 0;
    }
}

GlesRenderTarget::~GlesRenderTarget() {
    // Ending first puts back the earlier binding; deleting a bound framebuffer would leave 0 bound
    // instead.
    if (drawing_) end();
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
}

void GlesRenderTarget::begin() {
    if (drawing_ || !ok()) return;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer_);
    // This copy must be taken before the two setters below change the renderer's viewport.
    previousViewport_ = renderer_.viewport();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    renderer_.setOutputSize(width_, height_);
    renderer_.setView(Rect(0, 0, float(width_), float(height_)));
    drawing_ = true;
}

void GlesRenderTarget::beginWithClear(Color4B color) {
    begin();
    if (drawing_) renderer_.clear(color);
}

void GlesRenderTarget::draw(const DrawList& list) {
    if (drawing_) renderer_.draw(list);
}

void GlesRenderTarget::end() {
    if (!drawing_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previousFramebuffer_));
    renderer_.setOutputSize(previousViewport_.width, previousViewport_.height);
    renderer_.setView(previousViewport_.view);
    drawing_ = false;
}

Image GlesRenderTarget::toImage(bool flipUpright) const {
    if (!ok()) return Image(width_, height_);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    const Viewport saved = renderer_.viewport();
    // readImage() takes its size from the renderer's viewport. The view plays no part in reading,
    // so restoring the size is enough, even between begin() and end().
    renderer_.setOutputSize(width_, height_);
    Image image = renderer_.readImage();
    renderer_.setOutputSize(saved.width, saved.height);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    // readImage() already gives the top row first, so the flip is for callers who want the bottom
    // row first.
    if (!flipUpright) image.flipVertically();
    return image;
}

}  // namespace engine
