// The play layer: one level, shown twice side by side (left view, right view).
// Every difference is an object drawn in the left view only; each has a hidden
// marker in both views, and taps are hit-tested against the markers through an
// invisible touch probe. On top sits the heads-up display (HUDLayer), which the
// play layer creates and publishes in PlayArea_HUDLayer.
//
// Marker slots: slot i - 1 is the left marker of difference i, slot N + i - 1 its
// right marker (N = difference count); a difference is found exactly when both
// its markers are visible. All sprites are children of the layer; the member
// references do not own. Engine thread only.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "Classes/GameLayer.h"
#include "Classes/LevelProgress.h"
#include "Classes/PlayZoom.h"
#include "engine/base/Geometry.h"

namespace engine {
class ClipNode;
class ParticleSystem;
class Scene;
class Sprite;
}  // namespace engine

class HUDLayer;

class PlayArea : public GameLayer {
  public:
    // The play layer's tag in its scene; popups find it as the running scene's child.
    static constexpr int kTag = 151617;
    // Where the touch probe waits between touches (far outside the screen).
    static constexpr float kParkedProbeX = 100000.0f;
    static constexpr float kParkedProbeY = 1000000.0f;
    // Horizontal distance from a left-view point to its right-view twin, before the design
    // scale.
    static constexpr float kViewOffset = 540.0f;

    // A new scene holding a new play layer (tag kTag) for level `whichLevel`. Autoreleased.
    static engine::Scene* scene();
    // A new play layer for level `whichLevel`, autoreleased; null when the base layer fails.
    static PlayArea* create();
    // The running scene's play layer, or null when none runs.
    static PlayArea* running();

    // Builds the whole level: counts, HUD, pictures, objects, markers, probe, intro prompt,
    // per-level cases, listeners. False only when the base layer fails.
    bool init() override;

    // Scheduled once, 2.2 s after creation: turns the tap and key switches on.
    void Touch_On(float dt);

    // Marks the difference of marker `slot` (0..2N - 1) as found in both views: pop, sparkles,
    // clock bonus, counter, and the completion sequence after the last one. Nothing when that
    // marker is already visible or the slot is out of range.
    void tapActionOnIndicator(int slot);

    // --- powers (the play layer's part; the HUD's is HUDLayer::PoewrAction) --------------------
    // Applies power p (1..6) for a touch that ended on its button: click, HUD part, own part.
    void applyPower(int p);
    // Finds the first hidden difference (lowest left slot); nothing when all are found.
    void RevealOne(float dt = 0.0f);
    // Schedules RevealOne three times, 1.0 s, 2.0 s and 3.0 s from now.
    void MagicWard();
    // Sparkles on up to two hidden differences in both views; finds nothing.
    void Magnet();
    // Finds every hidden difference, in slot order.
    void SkipLevel();

    // --- level end, pause and resume -----------------------------------------------------------
    // Freezes the play scene: HUD per-frame step, this layer's timers, actions and touches,
    // every HUD child, every child of this layer (popups included), all sound effects.
    void PauseAllActionsAndScheduler();
    // Undoes the freeze and turns the tap switch on (the pause popup's resume).
    void ResumeAllActionsAndScheduler();
    // When the clock has run out in a pack with "ShowMissedDifferences": shows where each
    // difference not found was, one after another, in both views, with a short sound each.
    // Returns the seconds from now until the last one has been seen for a moment (0 when every
    // difference was found); the failed popup waits at least that long. A run on this layer,
    // so the back key's stopAllActions ends it.
    float showMissedDifferences();
    // The missed-difference rings shown so far, left and right view in turn. Not owned.
    const std::vector<engine::Sprite*>& getMissedRings() const { return missedRings_; }

    // Powers applied in this level so far (the stars of a kept result count them).
    int getPowersUsed() const { return powersUsed_; }
    // The result kept at the last find, when the pack keeps results; null otherwise.
    const LevelWin* getKeptWin() const { return keptWin_ ? &win_ : nullptr; }

    // --- zoom (pack switch "PinchZoom") ---------------------------------------------------------
    // With the switch on, each view's picture, objects, markers, marks and sparkles live in a
    // view node of their own (a ClipNode cut to the picture's box), which zooms and pans; the
    // HUD and the probe stay on this layer. Two fingers pinch (1x to 3x about their midpoint)
    // and drag; the wheel zooms about the pointer, a right or middle drag pans, the keys plus
    // and minus zoom about the views' centres and zero resets. A touch decides whether it is a
    // tap kTapGrace after it began (or when it ends, if sooner), so that the first finger of a
    // pinch is no tap; a finger that joins another is never one.
    static constexpr float kTapGrace = 0.08f;
    bool isZoomOn() const { return zoomOn_; }
    const PlayZoom& getZoom() const { return zoom_; }
    // View node 0 (left) or 1 (right); null without the switch.
    engine::ClipNode* getView(int view) const;
    // Zooms by `factor` about play-layer point `about` (the wheel, the keys).
    void zoomBy(engine::Vec2 about, float factor);
    void resetZoom();

    // Run 2.0 s after the last find: freezes the play scene and opens the completed popup.
    void CallLevelCompleted();
    // A touch ended on the pause button: opens the pause popup and freezes the scene.
    void OpenPause();
    // The key handler: every key release while the key switch is on.
    void BackKeyReleased();

    // --- state read by the HUD, the popups and tests -------------------------------------------
    int getFoundCount() const { return foundCount_; }
    int getDifferenceCount() const { return differenceCount_; }
    int getOtherObjectCount() const { return otherObjectCount_; }
    // The current touch in this layer's space (design points).
    engine::Vec2 getTouchPoint() const { return touchPoint_; }
    engine::Sprite* getLeftPicture() const { return leftPicture_; }
    engine::Sprite* getRightPicture() const { return rightPicture_; }
    // Marker of `slot` (0..2N - 1), or null outside that range.
    engine::Sprite* getMarker(int slot) const;
    // Object n (1-based) of the main or other set in the left or right view, or null.
    engine::Sprite* getMainObject(bool right, int n) const;
    engine::Sprite* getOtherObject(bool right, int n) const;
    engine::Sprite* getTouchProbe() const { return touchProbe_; }
    HUDLayer* getHUD() const { return hud_; }
    // Audio id of the last spoken prompt (0 before any).
    unsigned getVocalId() const { return vocalId_; }

    // "PlayArea"; dump fields: the switches, "foundCount", "differenceCount".
    const char* gameClassName() const override { return "PlayArea"; }
    void describeState(DumpFields& out) const override;

    PlayArea() = default;  // prefer create()
    ~PlayArea() override;

  protected:
    void onTapBegan(engine::Touch* touch, engine::Event* event) override;
    void onTapMoved(engine::Touch* touch, engine::Event* event) override;
    void onTapEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode code, engine::Event* event) override;

  private:
    void wrongTap(engine::Vec2 at, bool rightView);
    void levelWon();
    void updateCounter();
    // A particle effect at `at`, scaled by the design scale, that leaves once it is done.
    // Owned by this layer's tree.
    engine::ParticleSystem* addSparkle(const char* file, engine::Vec2 at, int z,
                                       engine::Node* parent = nullptr);
    // Stops the last spoken prompt and plays `file` as the next one.
    void speak(const std::string& file);
    void buildPictures();
    void buildObjects();
    void buildMarkers();
    void applyLevelCases();
    void showMissed(int slot);
    // The node a view's things go on: its view node when zooming, else this layer.
    engine::Node* viewNode(bool right);
    void buildZoomViews();
    void listenForZoom();
    void applyZoom();
    // The hit test of a tap at play-layer point p on a picture (the probe, the markers, the
    // wrong-tap mark).
    void tapAt(engine::Vec2 p);
    void resolvePendingTap();
    void dropPendingTap();

    engine::Vec2 touchPoint_;
    engine::Sprite* leftPicture_ = nullptr;
    engine::Sprite* rightPicture_ = nullptr;
    // Sized from the level's counts, so no level overflows them.
    std::vector<engine::Sprite*> mainLeft_, mainRight_, otherLeft_, otherRight_;
    std::vector<engine::Sprite*> markers_;  // 2N
    std::vector<engine::Sprite*> missedRings_;
    engine::Sprite* touchProbe_ = nullptr;
    int foundCount_ = 0;
    int differenceCount_ = 0;
    int otherObjectCount_ = 0;
    unsigned vocalId_ = 0;
    bool zoomOn_ = false;
    PlayZoom zoom_;
    engine::ClipNode* views_[2] = {nullptr, nullptr};
    std::set<int> gestureTouches_;  // touches of a pinch or drag: no taps, no button ends
    bool pendingTap_ = false;
    int pendingTouch_ = -1;
    engine::Vec2 pendingPoint_;
    engine::Vec2 mouseLast_;
    int powersUsed_ = 0;
    bool keptWin_ = false;
    LevelWin win_;
    HUDLayer* hud_ = nullptr;
};
