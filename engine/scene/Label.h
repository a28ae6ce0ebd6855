// Text on screen, shaped and drawn by the text module in a TTF font with the
// engine's fallback chain. Its content size follows the text; it is anchored
// at its centre. It is laid out and rasterised at creation; a later change of
// text, font or size is laid out only when the label is next measured (its
// content size read) and rasterised only when it is next drawn, so a label that
// changes every frame while hidden or scaled to nothing costs only the change.
#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "engine/text/TextStyle.h"

namespace engine {

class Label : public Node {
  public:
    // `fontFile` is found through the search paths; `fontSize` in points. `dimensions`
    // of 0 x 0 sizes the label from its text; otherwise the text is aligned in that box.
    // Autoreleased; never null (a missing font logs once and draws with the fallback fonts).
    static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize, Size dimensions = {},
                                TextHAlignment hAlign = TextHAlignment::Left,
                                TextVAlignment vAlign = TextVAlignment::Top);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontSize(float size);
    float getFontSize() const { return style_.fontSize; }
    const std::string& getFontFile() const { return fontName_; }
    void setDimensions(Size dimensions);
    void setAlignment(TextHAlignment h, TextVAlignment v);
    // The colour of the glyphs; Node::setColor tints on top of it.
    void setTextColor(Color3B color) { textColor_ = color; }
    Color3B getTextColor() const { return textColor_; }

    void draw(DrawList& out, const AffineTransform& world) override;
    const char* typeName() const override { return "Label"; }
    void describeFields(DumpFields& out) const override;

    // Forgets the fallback chain so the next label reads it again (after the
    // search paths change).
    static void reloadFallbacks();

    Label();

  protected:
    Size measureContentSize() const override;

  private:
    // After a change of what the text looks like: measure and rasterise again when asked.
    void invalidate();
    // Lays out and rasterises now.
    void render();

    std::string text_;
    std::string fontName_;
    TextStyle style_;
    Color3B textColor_{255, 255, 255};
    TexturePtr texture_;
    bool textureStale_ = true;
    Vec2 textureOrigin_;  // the texture's top-left from the content box's, y down
};

}  // namespace engine
