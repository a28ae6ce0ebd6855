// Set-up for the level-end and popup tests: the play tests' set-up (the game's own
// resource pack, so the hit-tested popups have their real sizes), a play scene of a
// chosen level already taking taps, and ways to reach each popup.
#pragma once

#include <string>

#include "Classes/GlobalVariables.h"
#include "Classes/HUDLayer.h"
#include "Classes/LevelCompleted.h"
#include "Classes/LevelFailed.h"
#include "Classes/LevelPause.h"
#include "Classes/PlayArea.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/game/PlayTestSupport.h"

namespace gametest {

class PopupTest : public PlayTest {
  protected:
    // Runs a new play scene of `level` and waits until it takes taps (2.2 s). Unlike
    // PlayTest::startLevel this may follow another running scene, which the new one
    // replaces only at the next frame.
    PlayArea* startLevel(int level) {
        whichLevel = level;
        engine::Director::getInstance()->runWithScene(PlayArea::scene());
        runSeconds(2.3);
        return PlayArea::running();
    }

    // A tap on the centre of `node` as it is on screen.
    static void tapNode(const engine::Node* node) {
        engine::Rect box = node->getNodeToWorldTransform().applyToRect(
            engine::Rect(engine::Vec2(), node->getContentSize()));
        tap(box.midX(), box.midY());
    }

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
