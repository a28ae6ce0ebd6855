// A picture on screen. Its content size is the picture's size (one pixel is
// one design point) and it is anchored at its centre.
#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Sprite : public Node {
  public:
    // The picture `file` found through the search paths. A missing or undecodable
    // picture gives an empty sprite (zero size, draws nothing) and one log line from
    // the texture cache; never null. Autoreleased.
    static Sprite* create(const std::string& file);
    // An empty sprite; autoreleased.
    static Sprite* create();
    // Shows `texture` (may be null); `name` is what the dump reports as its file.
    static Sprite* createWithTexture(TexturePtr texture, const std::string& name = {});

    // Replaces the picture and sets the content size to it.
    void setTexture(TexturePtr texture);
    const TexturePtr& getTexture() const { return texture_; }
    // The file name as the game asked for it ("" for textures made in memory).
    const std::string& getFileName() const { return file_; }
    void setFileName(std::string file) { file_ = std::move(file); }

    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedY() const { return flippedY_; }

    void draw(DrawList& out, const AffineTransform& world) override;
    const char* typeName() const override { return "Sprite"; }
    void describeFields(DumpFields& out) const override;

    Sprite();

  private:
    TexturePtr texture_;
    std::string file_;
    BlendMode blend_ = BlendMode::Normal;
    bool flippedY_ = false;
};

}  // namespace engine
