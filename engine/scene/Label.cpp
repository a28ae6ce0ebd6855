/*
 * Keeps a text with its style and puts it in the draw list as one textured quad. Changes to the
 * text or its layout go through invalidate(), which marks the texture and the content size stale
 * separately: measureContentSize() lays out without drawing, while draw() calls render() to
 * refresh both. Either path first runs ensureFallbacks(), whose flag lives in the current
 * MediaLoaders and not in the label, so one load serves many labels.
 */
#include "engine/scene/Label.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/base/ReportedOnce.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Media.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextRenderer.h"

namespace engine {
namespace {

std::string resolve(const std::string& name) {
    return FileUtils::getInstance().fullPathForFilename(name);
}

std::string resolveFont(const std::string& name) {
    std::string path = resolve(name);
    if (path.empty() && ReportedOnce::first("Label font: " + name))
        Log::write("Label: cannot find font \"" + name + "\"; drawing with the fallback fonts");
    return path;
}

void ensureFallbacks() {
    bool& loaded = MediaLoaders::current().fallbacksLoaded;
    if (loaded) return;
    // Set before loading, so a failed load is neither repeated nor logged again by each label
    // until reloadFallbacks() lowers the flag.
    loaded = true;
    // Without fallbacks, every character the label's own font lacks draws as a box.
    const bool listed = !resolve(FontLibrary::kFallbackListName).empty();
    if (FontLibrary::shared().loadFallbacks(resolve) == 0)
        Log::format("Label: %s \"%s\"; labels draw with their own font only",
                    listed ? "no font found from" : "no", FontLibrary::kFallbackListName);
}

}  // namespace

void Label::reloadFallbacks() {
    MediaLoaders::current().fallbacksLoaded = false;
}

Label::Label() {
    setAnchorPoint({0.5f, 0.5f});
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            Size dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    Label* label = createNode<Label>();
    label->text_ = text;
    label->fontName_ = fontFile;
    label->style_.fontFile = resolveFont(fontFile);
    label->style_.fontSize = fontSize;
    label->style_.dimensions = dimensions;
    label->style_.hAlign = hAlign;
    label->style_.vAlign = vAlign;
    // Laid out and drawn once at creation, as the scene is built, so a font's trouble is
    // reported then; later changes wait until the label is measured or drawn.
    label->render();
    return label;
}

void Label::setString(const std::string& text) {
    // Setting the same text again keeps the texture, so callers may do it every frame.
    if (text == text_) return;
    text_ = text;
    invalidate();
}

void Label::setFontSize(float size) {
    if (size == style_.fontSize) return;
    style_.fontSize = size;
    invalidate();
}

void Label::setDimensions(Size dimensions) {
    style_.dimensions = dimensions;
    invalidate();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    style_.hAlign = h;
    style_.vAlign = v;
    invalidate();
}

void Label::invalidate() {
    textureStale_ = true;
    markContentSizeStale();
}

Size Label::measureContentSize() const {
    ensureFallbacks();
    return TextRenderer(FontLibrary::shared()).measure(text_, style_);
}

void Label::render() {
    ensureFallbacks();
    RenderedText rendered = TextRenderer(FontLibrary::shared()).render(text_, style_);
    texture_ = std::move(rendered.texture);
    textureStale_ = false;
    textureOrigin_ = rendered.textureOrigin;
    setContentSize(rendered.size);
}

void Label::draw(DrawList& out, const AffineTransform& world) {
    // A determinant of zero means the label is scaled to nothing. Returning before render() leaves
    // the texture stale until the label can be seen.
    if (getDisplayedOpacity() == 0 || world.a * world.d - world.b * world.c == 0.0f) return;
    // Has to come before the content size and texture origin are read below, as it replaces both.
    if (textureStale_) render();
    if (!texture_) return;
    Color3B tint = getDisplayedColor();
    // Multiplies the two colours on a 0 to 255 scale, rounding down: 200 under a tint of 128 gives
    // 25600 / 255 = 100.
    Color4B color(uint8_t(textColor_.r * tint.r / 255), uint8_t(textColor_.g * tint.g / 255),
                  uint8_t(textColor_.b * tint.b / 255), getDisplayedOpacity());
    // The texture may reach past the content box where glyph ink spills over the lines.
    const Size ink(float(texture_->width()), float(texture_->height()));
    // Turns the y-down origin into the y-up position of the texture's lower edge. With a content
    // height of 20, an origin of -2 and ink 25 high, bottom is 20 + 2 - 25 = -3, so the ink
    // reaches 2 above the box and 3 below it.
    const float bottom = getContentSize().height - textureOrigin_.y - ink.height;
    out.push_back(wholeTextureQuad(
        texture_, ink, world * AffineTransform::translation(textureOrigin_.x, bottom), color));
}

void Label::describeFields(DumpFields& out) const {
    Node::describeFields(out);
    out.emplace_back("text", text_);
    out.emplace_back("font", fontName_);
    out.emplace_back("fontSize", style_.fontSize);
    out.emplace_back("color", ValueVector{int(textColor_.r), int(textColor_.g), int(textColor_.b)});
}

}  // namespace engine
