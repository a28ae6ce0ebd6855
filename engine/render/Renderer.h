// The one shape every drawing backend has: an output of some pixel size onto which the design
// is stretched, a whole frame drawn from a DrawList, the picture read back, and off-screen
// targets for render-to-texture. Software (engine/render), SDL's renderer and our software
// frames on a window's surface (engine/render/sdl), GL ES 2 (engine/render/gles) implement it;
// a host picks one at run time and hands it to the director, so the window, the screenshot and
// the share capture all draw through the backend the player sees.
#pragma once

#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/render/Viewport.h"

namespace engine {

class Renderer {
  public:
    // Render-to-texture: width x height pixels, one design point a pixel, origin bottom-left.
    // Lists are drawn between begin() and end(); outside them draw() is ignored.
    class Target {
      public:
        virtual ~Target() = default;
        virtual int width() const = 0;
        virtual int height() const = 0;
        // Starts drawing and keeps what the target holds / fills it with a straight-alpha colour.
        virtual void begin() = 0;
        virtual void beginWithClear(Color4B color) = 0;
        virtual void draw(const DrawList& list) = 0;
        virtual void end() = 0;
        virtual bool isDrawing() const = 0;
        // Straight alpha; top row first with flipUpright, else the bottom row first.
        virtual Image toImage(bool flipUpright = true) const = 0;
        // A new texture of the contents, upright (a quad shows it without flipY).
        virtual TexturePtr toTexture(std::string name = {}) const;
    };

    virtual ~Renderer() = default;

    // "software", "sdl", "surface", "gles": what the log and the dump's readers are told.
    virtual const char* name() const = 0;
    // Pixels of the output. Window backends follow their window's drawable themselves and
    // ignore it; a phone's GL view and the software target take the size they are given.
    virtual void setOutputSize(int width, int height) = 0;
    // The mapping of the last frame drawn (or of the size set).
    virtual const Viewport& viewport() const = 0;

    // Fills the output (straight-alpha colour).
    virtual void clear(Color4B color) = 0;
    // Paints the list in order over what is there.
    virtual void draw(const DrawList& list) = 0;
    // One whole frame on `background`. The bytes are those of clear() then draw(); a backend
    // that knows what changed since its last frame paints only that.
    virtual void drawFrame(const DrawList& list, Color4B background = {0, 0, 0, 255}) {
        clear(background);
        draw(list);
    }
    // Shows the frame drawn, where the output is on screen; nothing for off-screen outputs and
    // for a phone's GL view, whose host swaps.
    virtual void present() {}
    // The output's pixels on screen were lost (a window uncovered): the next present shows
    // the whole frame. Backends that present whole frames anyway ignore it.
    virtual void exposed() {}
    // The output as drawn (before present), upright, straight alpha.
    virtual Image readImage() const = 0;

    // An off-screen target drawn by this backend; the software one unless it has its own. Must
    // not outlive the renderer.
    virtual std::unique_ptr<Target> newTarget(int width, int height);
};

}  // namespace engine
