// The play scene with the pack switch "PinchZoom": what is a tap and what is a gesture, and
// where the powers point while zoomed.
#include "Classes/Level_Selection.h"
#include "Classes/PlayArea.h"
#include "PlayTestSupport.h"
#include "engine/scene/ClipNode.h"

namespace {

using gametest::kDifference;
using gametest::kNowhere;

class PlayAreaZoomTest : public gametest::PlayTest {
  protected:
    PlayArea* start(int level = 3) {
        usePackSwitches({"PinchZoom"});
        PlayArea* play = startPlaying(level);
        EXPECT_TRUE(play->isZoomOn());
        return play;
    }
    // One phase of finger `id` at a design point, delivered at the next frame (not run here).
    static void finger(const char* phase, int id, engine::Vec2 p) {
        engine::Director* d = engine::Director::getInstance();
        const engine::Vec2 v = d->convertToUI(p);
        const std::string ph = phase;
        if (ph == "down") d->touchBegan(v.x, v.y, id);
        if (ph == "move") d->touchMoved(v.x, v.y, id);
        if (ph == "up") d->touchEnded(v.x, v.y, id);
        if (ph == "cancel") d->touchCancelled(v.x, v.y, id);
    }
    static int wrongMarks(PlayArea* play) {
        int n = 0;
        for (int v = 0; v < 2; ++v)
            for (engine::Node* c : play->getView(v)->getChildren())
                if (auto* s = dynamic_cast<engine::Sprite*>(c))
                    n += s->getFileName() == "Wrong_Tap.png";
        return n;
    }
};

TEST_F(PlayAreaZoomTest, APinchIsNoTapAndItsFingersPressNoButtons) {
    PlayArea* play = start();
    const int clock = hud()->getClock();
    // Both fingers land in one frame on a difference; they spread and lift over Skip Level.
    finger("down", 1, kDifference[0]);
    finger("down", 2, {kDifference[0].x + 60, kDifference[0].y});
    runFrames(1);
    finger("move", 1, {kDifference[0].x - 60, kDifference[0].y});
    finger("move", 2, {kDifference[0].x + 120, kDifference[0].y});
    advance(0.2);
    EXPECT_NEAR(play->getZoom().zoom(), 3.0f, 1e-4);
    const engine::Vec2 skip = hud()->getPowerButton(6)->getPosition();
    finger("up", 1, skip);
    finger("up", 2, skip);
    runFrames(1);
    EXPECT_EQ(play->getFoundCount(), 0);
    EXPECT_EQ(wrongMarks(play), 0);
    EXPECT_GE(hud()->getClock(), clock - 3) << "no wrong tap";
    EXPECT_EQ(play->getPowersUsed(), 0);

    // One finger is a tap as before: decided when it lifts, or kTapGrace after it landed.
    play->resetZoom();
    tap(kDifference[1]);
    EXPECT_EQ(play->getFoundCount(), 1);
    finger("down", 0, kNowhere);
    advance(0.05);
    EXPECT_EQ(wrongMarks(play), 0) << "still waiting for a second finger";
    advance(0.05);
    EXPECT_EQ(wrongMarks(play), 1);
    finger("up", 0, kNowhere);
    runFrames(1);
    // A touch cancelled before it was decided taps nothing.
    finger("down", 0, kNowhere);
    runFrames(1);
    finger("cancel", 0, kNowhere);
    advance(0.2);
    EXPECT_EQ(wrongMarks(play), 1);
}

TEST_F(PlayAreaZoomTest, PowersPointIntoTheZoomedViewsAndANewLevelStartsUnzoomed) {
    PlayArea* play = start();
    play->zoomBy(kDifference[2], 2.0f);
    play->Magnet();
    int sparkles = 0;
    for (int v = 0; v < 2; ++v)
        for (engine::Node* c : play->getView(v)->getChildren())
            if (auto* p = dynamic_cast<engine::ParticleSystem*>(c)) {
                ++sparkles;
                // On a hidden difference of its own view, in the view's unzoomed coordinates.
                const engine::Vec2 at = p->getPosition();
                const engine::Vec2 own{at.x - 540.0f * v, at.y};
                EXPECT_TRUE(own == kDifference[0] || own == kDifference[1])
                    << own.x << "," << own.y;
            }
    EXPECT_EQ(sparkles, 4) << "two differences, both views";
    play->RevealOne();
    EXPECT_EQ(play->getMarker(0)->getParent(), play->getView(0));
    EXPECT_TRUE(play->getMarker(0)->isVisible());
    EXPECT_TRUE(play->getMarker(play->getDifferenceCount())->isVisible());

    whichLevel = 4;
    engine::Director::getInstance()->replaceScene(PlayArea::scene());
    runFrames(1);
    ASSERT_NE(PlayArea::running(), nullptr);
    EXPECT_EQ(PlayArea::running()->getZoom().zoom(), 1.0f);
}

TEST_F(PlayAreaZoomTest, TheZoomKeysAreNoBackKeyAnywhere) {
    PlayArea* play = start();
    for (engine::KeyCode key :
         {engine::KeyCode::Plus, engine::KeyCode::Plus, engine::KeyCode::Minus}) {
        engine::Director::getInstance()->keyPressed(key);
        engine::Director::getInstance()->keyReleased(key);
        runFrames(1);
    }
    EXPECT_NEAR(play->getZoom().zoom(), 1.25f, 1e-4);
    EXPECT_EQ(PlayArea::running(), play) << "still playing";
    // A right or middle drag pans: 2 x 25 points on screen are 40 in the picture at 1.25x.
    engine::Director* d = engine::Director::getInstance();
    const float focusX = play->getZoom().focus().x;
    for (engine::MouseButton b : {engine::MouseButton::Right, engine::MouseButton::Middle}) {
        d->mouseButtonDown(b, 300, 400);
        d->mouseMoved(b, 310, 400);
        d->mouseMoved(b, 325, 400);
        d->mouseButtonUp(b, 325, 400);
        runFrames(1);
    }
    EXPECT_NEAR(play->getZoom().focus().x, focusX - 40.0f, 1e-3);
    engine::Director::getInstance()->keyPressed(engine::KeyCode::Zero);
    runFrames(1);
    EXPECT_EQ(play->getZoom().zoom(), 1.0f);
    // Level selection takes any key as back, but these.
    engine::Director::getInstance()->replaceScene(Level_Selection::scene());
    advance(2.1);
    engine::Director::getInstance()->keyReleased(engine::KeyCode::Plus);
    advance(1.5);
    ASSERT_NE(running(), nullptr);
    EXPECT_NE(dynamic_cast<Level_Selection*>(running()->getChildren().at(0)), nullptr);
}

}  // namespace
