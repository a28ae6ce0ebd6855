// Set-up for the level-end and popup tests: the game's own resource pack (the
// popups are hit-tested, so their pictures must have their real sizes), a play
// scene of a chosen level, and input fed as the host feeds it.
#pragma once

#include <string>

#include "Classes/GlobalVariables.h"
#include "Classes/HUDLayer.h"
#include "Classes/LevelCompleted.h"
#include "Classes/LevelFailed.h"
#include "Classes/LevelPause.h"
#include "Classes/PlayArea.h"
#include "GameTestSupport.h"
#include "engine/base/Random.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Media.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace gametest {

class PopupTest : public GameTest {
  protected:
    static constexpr int kFramesPerSecond = 60;

    void SetUp() override {
        GameTest::SetUp();
        useResourcePack();
        engine::installMediaLoaders();
        engine::Random::seed(1);
    }

    // Runs a new play scene of `level` and waits until it takes taps (2.2 s).
    PlayArea* startLevel(int level) {
        whichLevel = level;
        engine::Director::getInstance()->runWithScene(PlayArea::scene());
        runSeconds(2.3);
        return PlayArea::running();
    }

    static void runSeconds(double seconds) {
        runFrames(static_cast<int>(seconds * kFramesPerSecond + 0.5));
    }

    // A touch at design point (x, y): down, one frame, up, one frame.
    static void tap(float x, float y) {
        engine::Director* d = engine::Director::getInstance();
        d->touchBegan(x, 768.0f - y);
        runFrames(1);
        d->touchEnded(x, 768.0f - y);
        runFrames(1);
    }
    // A tap on the centre of `node` as it is on screen.
    static void tapNode(const engine::Node* node) {
        engine::Rect box = node->getNodeToWorldTransform().applyToRect(
            engine::Rect(engine::Vec2(), node->getContentSize()));
        tap(box.midX(), box.midY());
    }

    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }

    static LevelPause* pausePopup(PlayArea* play) {
        return dynamic_cast<LevelPause*>(play->getChildByTag(LevelPopup::kPauseTag));
    }
    template <typename T>
    static T* childOfType(engine::Node* parent) {
        for (engine::Node* child : parent->getChildren())
            if (auto* t = dynamic_cast<T*>(child)) return t;
        return nullptr;
    }

    // Finds every difference and waits for the completed popup (2.0 s).
    static LevelCompleted* winLevel(PlayArea* play) {
        play->SkipLevel();
        runSeconds(2.1);
        return childOfType<LevelCompleted>(play);
    }
    // Lets the clock run out and waits for the failed popup (2.0 s).
    static LevelFailed* loseLevel(PlayArea* play) {
        play->getHUD()->setClock(0);
        runSeconds(2.3);
        return childOfType<LevelFailed>(play);
    }
};

}  // namespace gametest
