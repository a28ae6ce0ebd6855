// Set-up for the front-end screen tests: the real resource pack (so pictures have
// their real sizes and taps land where a player's would), the launch's layout
// switches, and helpers to tap, press keys and advance time by whole frames.
#pragma once

#include <cstdint>
#include <string>

#include "GameTestSupport.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace gametest {

class ScreenTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        useResourcePack();
        // What the launch fixes on every device.
        isIphone5 = true;
        I5_Width = 44;
        I5_Height = 44;
        LanguageID = 13;
    }

    static engine::Director* director() { return engine::Director::getInstance(); }

    // The first child of the running scene, cast to the screen class T (null otherwise).
    template <typename T>
    static T* runningLayer() {
        engine::Scene* scene = running();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(scene->getChildren().front());
    }

    // The screens' name for GameTest::runSeconds (nearest whole frame).
    static void advance(double seconds) { runSeconds(seconds); }

    // Where `node`'s position lies in the window, design points.
    static engine::Vec2 worldOf(const engine::Node* node) {
        return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition())
                                 : node->getPosition();
    }

    static void tapNode(const engine::Node* node) { tap(worldOf(node)); }

    // Runs frames until the running scene is no longer `scene` (at most `limit`); returns how
    // many frames ran since the frame counter read `since`.
    static int framesUntilReplaced(const engine::Scene* scene, std::uint64_t since,
                                   int limit = 600) {
        for (int i = 0; i < limit && running() == scene; ++i) runFrames(1);
        return static_cast<int>(director()->getTotalFrames() - since);
    }
};

}  // namespace gametest
