// Shared fixture for engine-core tests: a fresh engine for every test (its folder a temporary
// one), a frame stepper with the runner's exact 1/60 s, and a leak check that
// every node made during the test is gone once the test has let go of it.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/engine/TempDir.h"

namespace enginetest {

constexpr double kFrame = 1.0 / 60.0;

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::setEchoToStderr(false);
        engine::EngineSetup setup;
        setup.writablePath = folder_.path();
        setup.storeOptions.backgroundWrites = false;
        setup.posted = engine::Director::Posted::Drop;
        engine_.emplace(std::move(setup));
        liveAtStart_ = engine::Node::liveCount();
    }
    void TearDown() override {
        engine_.reset();
        EXPECT_EQ(engine::Node::liveCount(), liveAtStart_) << "nodes leaked by this test";
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    // Runs `frames` frames of `dt` seconds.
    static void step(int frames = 1, double dt = kFrame) {
        for (int i = 0; i < frames; ++i) director()->mainLoop(dt);
    }
    // A running scene to attach nodes to.
    static engine::Scene* runScene() {
        engine::Scene* scene = engine::Scene::create();
        director()->runWithScene(scene);
        return scene;
    }
    // A node with a content size, standing in for a picture.
    static engine::Node* box(float w, float h, engine::Vec2 anchor = {0.5f, 0.5f}) {
        engine::Node* n = engine::Node::create();
        n->setContentSize({w, h});
        n->setAnchorPoint(anchor);
        return n;
    }

    engine::Engine& engine() { return *engine_; }

  private:
    engine::test::TempDir folder_;
    std::optional<engine::Engine> engine_;
    int liveAtStart_ = 0;
};

}  // namespace enginetest
