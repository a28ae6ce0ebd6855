// The base of the game's screen layers (play layer, HUD, popups, front-end
// screens). It owns the two input switches every screen has, both off when the
// layer is created:
//   - tap switch: a touch that begins on the layer is always claimed (so its
//     moves and its end come back here), but the subclass's touch handlers run
//     only while the switch is on;
//   - key switch: the subclass's key handler runs on a key release only while
//     it is on.
// The switches gate only the layer's own handlers; menus and popups on the layer
// keep their own input. Pausing the layer (Node::pause) holds its touch handling
// but not its key handling, as every screen's back key relies on.
// It also carries the shared look-and-feel helpers: the design-scale factors,
// the button pop and the button click. Engine thread only.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
class KeyListener;
class Scene;
class Sprite;
class Touch;
class TouchListener;
}  // namespace engine

class GameLayer : public engine::Layer {
  public:
    // Base layer set-up and, unless the layer was made without input, the touch and key
    // listeners (scene-graph priority, tied to this layer). False when the base fails.
    bool init() override;

    void setTapSwitch(bool on) { tapSwitch_ = on; }
    bool isTapSwitchOn() const { return tapSwitch_; }
    void setKeySwitch(bool on) { keySwitch_ = on; }
    bool isKeySwitchOn() const { return keySwitch_; }

    // The listeners registered by init(); null for a layer made without input. Not owned.
    engine::TouchListener* getTouchListener() const { return touchListener_; }
    engine::KeyListener* getKeyListener() const { return keyListener_; }

    // Dump fields: "tapSwitch", "keySwitch"; subclasses append theirs after calling this.
    void describeState(DumpFields& out) const override;
    const char* gameClassName() const override { return "GameLayer"; }

    // A new scene holding `layer` at z-order 0 with `tag` (kInvalidTag: none), autoreleased; the
    // scene stays empty when `layer` is null (its init failed). What every screen's scene() is.
    static engine::Scene* sceneWith(GameLayer* layer, int tag = engine::Node::kInvalidTag);

    // --- design scale -------------------------------------------------------------------------
    // Factors from the window the director reports (design points of the 1024 x 768
    // landscape design): sx = w / 1024 when h <= w, else w / 768; sy = h / 768 when
    // w > h, else h / 1024. Both are 1 with the game's exact-fit design resolution.
    static float designScaleX();
    static float designScaleY();
    // (sx + sy) / 2: the uniform scale of buttons, markers and probes.
    static float meanScale();

    // --- look and feel ------------------------------------------------------------------------
    // Button pop: scale `button` to 0 at once (back-in over 0 s), then to the mean scale over
    // 0.5 s with back-out easing. Replaces nothing else the button runs.
    static void buttonPop(engine::Node* button);
    // Button click: "Other button.mp3" once. Returns the effect's id.
    static unsigned buttonClick();
    // A fire-and-forget effect: once (or looping) at pitch 1.0, pan 0, gain 1.0. Returns its id.
    static unsigned playEffect(const std::string& file, bool loop = false);
    // A spoken prompt, played as an effect: the current language's recording of `file` where
    // the pack has one (QelVoiceFile), else `file`. Returns its id.
    static unsigned playVoice(const std::string& file);

    // --- sharing ------------------------------------------------------------------------------
    // The picture a screen shares, in the writable folder.
    static constexpr const char* kShareImageFile = "Image_Save.png";
    // Frees the textures no sprite holds, draws `subject` (null: nothing) into a 1024 x 768
    // target centred on the design and saves it as kShareImageFile. True, with "Image Captured
    // Successfully" logged, once the file is written; false (the target logs why) otherwise.
    // The caller hides beforehand, and puts back afterwards, what the picture must not show.
    static bool saveShareImage(engine::Node* subject);

  protected:
    // withInput false: no listeners at all (the HUD, whose nodes the play layer hit-tests).
    explicit GameLayer(bool withInput = true) : withInput_(withInput) {}

    // Subclass handlers, called only while the tap switch is on. The touch location is the
    // engine's; see PlayArea for conversion into the layer's space.
    virtual void onTapBegan(engine::Touch* touch, engine::Event* event) {}
    virtual void onTapMoved(engine::Touch* touch, engine::Event* event) {}
    virtual void onTapEnded(engine::Touch* touch, engine::Event* event) {}
    // Called for a released key only while the key switch is on.
    virtual void onKeyReleased(engine::KeyCode code, engine::Event* event) {}

    // Makes the touch listener keep `location` at every touch's latest point in this layer's
    // space and log where each touch ends ("x y"), whatever the tap switch says; onTapBegan
    // still waits for the switch and sees `location` already set. `location` is a member of
    // the layer (the listener writes it for the layer's lifetime). Nothing without input.
    void followTouches(engine::Vec2& location);

    // A sprite of `file` centred on the window, scaled by the design scale (sx, sy), added at
    // z-order 0: the full-window background of a screen. Owned by the layer's tree.
    engine::Sprite* addBackground(const std::string& file);

  private:
    bool withInput_;
    bool tapSwitch_ = false;
    bool keySwitch_ = false;
    engine::TouchListener* touchListener_ = nullptr;  // owned by the event dispatcher
    engine::KeyListener* keyListener_ = nullptr;
};
