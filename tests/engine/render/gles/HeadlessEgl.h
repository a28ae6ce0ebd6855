// A GL ES 2 context without a window, for the GL ES renderer's tests and
// benchmark: Mesa's surfaceless EGL platform (llvmpipe on a machine without a
// GPU), else the default display, with a small pbuffer. The renderer draws
// into a framebuffer object of the size asked, bound while this lives.
// Header-only; the program links EGL and GLESv2.
#pragma once

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <string>

namespace glestest {

// The constructor gets a display, a configuration, a context, a pbuffer and a framebuffer object
// in that order. The first step that fails puts its reason in why_ and returns with ok_ still
// false; nothing is thrown, so callers ask ok() before drawing. The destructor works from the
// handles' initial null values and so can undo a construction that stopped halfway. EGL makes a
// context current for one thread, so drawing and destruction belong on the thread that constructed
// the object.
class HeadlessEgl {
  public:
    // width x height: the framebuffer object drawn into.
    HeadlessEgl(int width, int height) {
        // An extension function has to be looked up at run time, as libEGL need not export it.
        // Without it display_ stays EGL_NO_DISPLAY, initialize() returns false and the default
        // display is tried.
        auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay)
            display_ =
                getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (!initialize()) {
            display_ = eglGetDisplay(EGL_DEFAULT_DISPLAY);
            if (!initialize()) {
                why_ = "no EGL display (eglInitialize failed)";
                return;
            }
        }
        const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                           EGL_PBUFFER_BIT,
                                           EGL_RENDERABLE_TYPE,
                                           EGL_OPENGL_ES2_BIT,
                                           EGL_RED_SIZE,
                                           8,
                                           EGL_GREEN_SIZE,
                                           8,
                                           EGL_BLUE_SIZE,
                                           8,
                                           EGL_ALPHA_SIZE,
                                           8,
                                           EGL_NONE};
        EGLConfig config = nullptr;
        EGLint count = 0;
        // The call can succeed and still match nothing, hence the test of count as well. The sizes
        // asked for are minimums, not exact depths.
        if (!eglChooseConfig(display_, configAttributes, &config, 1, &count) || count < 1) {
            why_ = "no EGL configuration for GL ES 2 with an 8-bit RGBA pbuffer";
            return;
        }
        eglBindAPI(EGL_OPENGL_ES_API);
        const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
        context_ = eglCreateContext(display_, config, EGL_NO_CONTEXT, contextAttributes);
        // The pbuffer only gives eglMakeCurrent a surface; its 16 x 16 pixels do not limit the
        // drawing, which goes to the framebuffer object.
        const EGLint surfaceAttributes[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
        surface_ = eglCreatePbufferSurface(display_, config, surfaceAttributes);
        if (context_ == EGL_NO_CONTEXT || surface_ == EGL_NO_SURFACE ||
            !eglMakeCurrent(display_, surface_, surface_, context_)) {
            why_ = "cannot make a GL ES 2 context current";
            return;
        }
        glGenTextures(1, &colour_);
        glBindTexture(GL_TEXTURE_2D, colour_);
        // The null pointer reserves storage without filling it, so the pixels are undefined until
        // the first clear.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &framebuffer_);
        // Left bound on purpose: drawing and glReadPixels then reach this object and not the
        // pbuffer.
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            why_ = "the framebuffer object is incomplete";
            return;
        }
        ok_ = true;
    }
    // The GL objects go first, while their context is still current. The context is then released
    // before it is destroyed, since EGL puts off destroying a current one. If the context never
    // became current, both GL names are still 0 and no GL call is made.
    ~HeadlessEgl() {
        if (display_ == EGL_NO_DISPLAY) return;
        if (context_ != EGL_NO_CONTEXT) {
            if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
            if (colour_) glDeleteTextures(1, &colour_);
            eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(display_, context_);
        }
        if (surface_ != EGL_NO_SURFACE) eglDestroySurface(display_, surface_);
        eglTerminate(display_);
    }
    // A copy would release the same handles a second time.
    HeadlessEgl(const HeadlessEgl&) = delete;
    HeadlessEgl& operator=(const HeadlessEgl&) = delete;

    bool ok() const { return ok_; }
    // Why there is no context, for the skip message.
    const std::string& why() const { return why_; }
    // The GL renderer's name ("llvmpipe (LLVM 15.0.6, 256 bits)").
    static std::string rendererName() {
        // glGetString gives null when no context is current, which becomes "?".
        const GLubyte* name = glGetString(GL_RENDERER);
        return name ? reinterpret_cast<const char*>(name) : "?";
    }

  private:
    // A display that fails to initialise is reset to EGL_NO_DISPLAY, so the destructor does not
    // terminate a display that was never started.
    bool initialize() {
        if (display_ == EGL_NO_DISPLAY) return false;
        EGLint major = 0, minor = 0;
        if (eglInitialize(display_, &major, &minor)) return true;
        display_ = EGL_NO_DISPLAY;
        return false;
    }

    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLContext context_ = EGL_NO_CONTEXT;
    EGLSurface surface_ = EGL_NO_SURFACE;
    GLuint colour_ = 0;
    GLuint framebuffer_ = 0;
    bool ok_ = false;
    std::string why_;
};

}  // namespace glestest
