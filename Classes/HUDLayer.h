// The heads-up display over the play layer's two pictures: the frame, the top
// and bottom panels, the level and counter labels, the clock with its number and
// its 37-segment time bar, the six power buttons and the pause button.
//
// It owns the clock, in ticks of 0.1 s: 1000 at creation, one less every 0.1 s,
// +150 for a find, -100 for a wrong tap, never above 1000 after a find or a power
// and never below 0; frozen while a timed power runs (the busy particle is
// visible); at 0 the level-failed step follows 2.0 s later. It keeps the powers
// unlimited (the power top-up). It has no touch handling of its own: the play
// layer hit-tests its nodes. Engine thread only.
#pragma once

#include <vector>

#include "Classes/GameLayer.h"
#include "engine/base/RefPtr.h"

#include "engine/scene/ParticleSystem.h"  // RefPtr needs the complete type

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class PlayArea;

class HUDLayer : public GameLayer {
  public:
    static constexpr int kClockStart = 1000;  // ticks of 0.1 s
    static constexpr int kClockMax = 1000;
    static constexpr int kRightTapTicks = 150;
    static constexpr int kWrongTapTicks = 100;
    static constexpr int kMoreTimerTicks = 250;
    static constexpr int kSegments = 37;
    static constexpr int kPowerTopUp = 300000;
    static constexpr float kTickSeconds = 0.1f;
    static constexpr float kFailDelay = 2.0f;
    static constexpr float kMagicWandSeconds = 4.0f;
    static constexpr float kZapTimeSeconds = 5.0f;
    // Power numbers, as the buttons are ordered.
    enum Power {
        MoreTimer = 1,
        RevealOne = 2,
        Magnet = 3,
        MagicWand = 4,
        ZapTime = 5,
        SkipLevel = 6
    };

    // A complete HUD (tap switch on, createActor run), autoreleased; null when the base fails.
    static HUDLayer* create();
    bool init() override;

    // Builds every node, starts the per-frame step and the clock tick. Called once, by init().
    void createActor();

    // Per-frame step: refreshes the power counts and opacities, then the power top-up.
    void update(float dt) override;
    // The clock tick, every 0.1 s.
    void Change_Clock_Time(float dt);
    // Power top-up: hides the count badges and adds 300000 to each stored count that can
    // take it without overflowing.
    void SetAllPowerPosition();
    // A find: clock + 150, at most 1000.
    void RightTap();
    // A wrong tap: clock - 100, at least 0; nothing while a timed power runs.
    void WrongTap();
    // Ends a timed power (Magic Wand, Zap Time): clears GlobalPoWerCall, stops the looped
    // sound, hides the busy particle and restarts the clock tick.
    void PauseAllForSomeTime(float dt = 0.0f);
    // The HUD's part of power p (1..6): clock, busy particle, scheduling, one use spent.
    void PoewrAction(int p);
    // The level-failed step, run on the play layer 2.0 s after the clock reached 0: freezes
    // the play scene and opens the failed popup.
    void CallLevelFailed();

    // --- pause support ------------------------------------------------------------------------
    void PauseAllMethod();   // stops the per-frame step
    void AllPause();         // pauses every HUD child and all sound effects
    void AllResume();        // resumes every HUD child and all sound effects
    void ResumeAllMethod();  // resumes the HUD, the per-frame step and the clock tick

    // --- state ----------------------------------------------------------------------------------
    int getClock() const { return clock_; }
    // Sets the clock as it stands (tests, popups); the timer label follows.
    void setClock(int ticks);
    // True while a timed power runs (the busy particle is visible).
    bool isTimedPowerRunning() const;
    unsigned getLoopedEffectId() const { return loopedEffectId_; }

    // Nodes (children of the HUD, owned by its tree); null outside their ranges.
    engine::Sprite* getFramePicture() const { return framePicture_; }
    engine::Sprite* getTimeBarFrame() const { return timeBarFrame_; }
    engine::Sprite* getColouredSegment(int i) const;  // 1..37, 1 = top
    engine::Sprite* getGreySegment(int i) const;      // 1..37
    engine::Sprite* getBottomPanel() const { return bottomPanel_; }
    engine::Sprite* getTopPanel() const { return topPanel_; }
    engine::Label* getCounterLabel() const { return counterLabel_; }
    engine::Sprite* getTimerBackground() const { return timerBackground_; }
    engine::Sprite* getLevelBackground() const { return levelBackground_; }
    engine::Sprite* getCounterBackground() const { return counterBackground_; }
    engine::Label* getLevelLabel() const { return levelLabel_; }
    engine::Label* getTimerLabel() const { return timerLabel_; }
    engine::ParticleSystem* getBusyParticle() const { return busyParticle_.get(); }
    engine::Sprite* getPauseButton() const { return pauseButton_; }
    int getPowerCount() const {
        return powerButtons_.empty() ? 0 : static_cast<int>(powerButtons_.size()) - 1;
    }
    engine::Sprite* getPowerButton(int p) const;  // 1..getPowerCount()
    engine::Sprite* getPowerIcon(int p) const;
    engine::Label* getPowerLabel(int p) const;
    engine::Sprite* getCountBadge(int p) const;
    engine::Label* getCountLabel(int p) const;

    // "HUDLayer"; dump fields: the switches, "clock".
    const char* gameClassName() const override { return "HUDLayer"; }
    void describeState(DumpFields& out) const override;

    HUDLayer() : GameLayer(false) {}  // prefer create()
    ~HUDLayer() override;

  private:
    void buildTimeBar();
    void buildPowers();
    void buildTimer();
    void buildLabels();
    void showClock();
    void updateTimeBar();
    void startClockTick();
    // The layer the level-end steps act on: the play layer, or this HUD when it stands alone.
    engine::Node* levelLayer();
    PlayArea* playArea() const;

    engine::Sprite* framePicture_ = nullptr;
    engine::Sprite* timeBarFrame_ = nullptr;
    std::vector<engine::Sprite*> colouredSegments_;  // index 1..37 used
    std::vector<engine::Sprite*> greySegments_;
    engine::Sprite* bottomPanel_ = nullptr;
    engine::Sprite* topPanel_ = nullptr;
    engine::Label* counterLabel_ = nullptr;
    engine::Sprite* timerBackground_ = nullptr;
    engine::Sprite* levelBackground_ = nullptr;
    engine::Sprite* counterBackground_ = nullptr;
    engine::Label* levelLabel_ = nullptr;
    // Indexed by power number; index 0 unused. Sized from the configured power count.
    std::vector<engine::Label*> countLabels_;
    std::vector<engine::Label*> powerLabels_;
    engine::RefPtr<engine::ParticleSystem> busyParticle_;  // an extra reference, beside the tree's
    std::vector<engine::Sprite*> powerButtons_;
    std::vector<engine::Sprite*> powerIcons_;
    std::vector<engine::Sprite*> countBadges_;
    unsigned loopedEffectId_ = 0;
    engine::Sprite* pauseButton_ = nullptr;
    int clock_ = kClockStart;
    engine::Label* timerLabel_ = nullptr;
};
