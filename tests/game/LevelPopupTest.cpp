#include "Classes/LevelPopup.h"

#include "PopupTestSupport.h"

namespace {

class LevelPopupTest : public gametest::PopupTest {};

TEST_F(LevelPopupTest, PlacementSqueezesOnlyWithTheIphone5Layout) {
    for (bool squeezed : {false, true}) {
        isIphone5 = squeezed;
        engine::RefPtr<engine::Layer> layer(engine::Layer::create());
        LevelFailed* popup = LevelFailed::create();
        popup->setPosition(30, 40);  // wherever it was, it goes to the origin first
        LevelPopup::addToLayer(layer.get(), popup, 1000000, 2373);
        EXPECT_EQ(layer->getChildByTag(2373), popup);
        EXPECT_EQ(popup->getLocalZOrder(), 1000000);
        EXPECT_FLOAT_EQ(popup->getScaleX(), squeezed ? 0.82f : 1.0f);
        EXPECT_FLOAT_EQ(popup->getScaleY(), 1.0f);
        EXPECT_FLOAT_EQ(popup->getPositionX(), squeezed ? 100.0f : 0.0f);
        EXPECT_FLOAT_EQ(popup->getPositionY(), 0.0f);
        // Squeezed or not, the popup's middle stays near the window's middle (0.82 * 512 +
        // 100 = 520); about the layer's centre the squeeze would put it at 612.
        engine::Vec2 middle = popup->getNodeToWorldTransform().apply({512.0f, 384.0f});
        EXPECT_NEAR(middle.x, 512.0f, 10.0f);
        EXPECT_FLOAT_EQ(middle.y, 384.0f);
    }
    LevelPopup::addToLayer(nullptr, nullptr, 0, 0);  // nothing to do, nothing breaks
}

TEST_F(LevelPopupTest, MissingPicturesGiveButtonlessPopupsThatStillWork) {
    useResources("text");  // a titles file and no pictures at all
    whichLevel = 20;
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    engine::RefPtr<LevelPause> pause(LevelPause::create());
    engine::RefPtr<LevelCompleted> completed(LevelCompleted::create());
    engine::RefPtr<LevelFailed> failed(LevelFailed::create());
    ASSERT_TRUE(pause && completed && failed);
    EXPECT_EQ(pause->getResumeItem(), nullptr);
    EXPECT_EQ(pause->getBackTitle(), nullptr);            // no board to carry it
    EXPECT_GT(countLogLines("Complete_PopupBg.png"), 0);  // the missing file is named
    for (auto* p :
         {static_cast<LevelPopup*>(pause.get()), static_cast<LevelPopup*>(completed.get()),
          static_cast<LevelPopup*>(failed.get())})
        running()->addChild(p);
    pause->Sound_Method(nullptr);
    pause->Vocal_Method(nullptr);
    EXPECT_EQ(music, 0);
    EXPECT_EQ(sound_flag, 0);
    pause->Share_Method(nullptr);
    runSeconds(2.0);
    pause->Resume_Method(nullptr);
    EXPECT_EQ(isPauseScreen, 0);
    completed->Level_Method(nullptr);
    failed->Level_Method(nullptr);
    runFrames(2);
}

}  // namespace
