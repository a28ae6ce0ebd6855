/*
 * Exercises the pause popup on a running level 3 and, for titles and switch pictures, as a popup
 * with no scene around it. openPause starts the level, taps the HUD's pause button and waits for
 * the slide-in; the tests then press one button and look at the play layer, the globals, the audio
 * log and the host calls. Pausing freezes the play layer and its children but leaves the popup's
 * own children running, which is what lets its buttons work. Resuming, replaying, leaving and
 * sharing each have to undo or hand on that state.
 */
#include "Classes/LevelPause.h"

#include <filesystem>
#include <fstream>
#include <tuple>

#include "PopupTestSupport.h"
#include "Classes/RoundFadeTransition.h"
#include "Classes/Level_Selection.h"
#include "engine/render/Image.h"
#include "engine/scene/Label.h"
#include "engine/scene/RenderTexture.h"

namespace {

using engine::AudioEngine;
using engine::MenuItemImage;

class LevelPauseTest : public gametest::PopupTest {
  protected:
    // Starts level 3 and opens the pause popup with the HUD's pause button.
    LevelPause* openPause() {
        // Stored in the fixture because the tests look at the play layer after the popup has
        // closed. A second call starts the level anew and overwrites the pointer.
        play_ = startLevel(3);
        EXPECT_NE(play_, nullptr);
        tapNode(play_->getHUD()->getPauseButton());
        LevelPause* popup = pausePopup(play_);
        EXPECT_NE(popup, nullptr);
        runSeconds(0.4);  // the slide-in is over
        return popup;
    }
    PlayArea* play_ = nullptr;
};

// Run with the isIphone5 layout, so the squeezed placement is checked here; the next test covers
// the plain one.
TEST_F(LevelPauseTest, PauseButtonAddsThePopupOnTopAndFreezesTheScene) {
    isIphone5 = true;
    LevelPause* popup = openPause();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), 15000000);
    EXPECT_EQ(popup->getTag(), 121314);
    EXPECT_FLOAT_EQ(popup->getScaleX(), 0.82f);
    EXPECT_FLOAT_EQ(popup->getScaleY(), 1.0f);
    EXPECT_FLOAT_EQ(popup->getPositionX(), 100.0f);
    EXPECT_FLOAT_EQ(popup->getPositionY(), 0.0f);
    EXPECT_EQ(isPauseScreen, 2);
    // Opening the popup leaves its taps on but its key switch off. The back key still closes it,
    // as the resume test shows, so that key does not depend on the popup's own switch.
    EXPECT_TRUE(popup->isTapSwitchOn());
    EXPECT_FALSE(popup->isKeySwitchOn());

    // The play layer and every child (the popup among them) stand still; grandchildren are
    // left alone except the HUD's, which the HUD pauses itself.
    EXPECT_TRUE(play_->isPaused());
    for (engine::Node* child : play_->getChildren()) EXPECT_TRUE(child->isPaused());
    for (engine::Node* child : play_->getHUD()->getChildren()) EXPECT_TRUE(child->isPaused());
    for (engine::Node* child : popup->getChildren()) EXPECT_FALSE(child->isPaused());
    EXPECT_GE(effectCalls("pauseAllEffects"), 1);
    EXPECT_EQ(effectCalls("playEffect", "Other button.mp3"), 1);

    // The clock does not move while paused.
    int clock = play_->getHUD()->getClock();
    // Long enough to prove a stop: the resume test expects a running clock to drop within 1.0 s.
    runSeconds(3.0);
    EXPECT_EQ(play_->getHUD()->getClock(), clock);
}

TEST_F(LevelPauseTest, BoardTitleAndButtonsLandWhereTheyBelong) {
    LevelPause* popup = openPause();
    ASSERT_NE(popup, nullptr);
    EXPECT_FLOAT_EQ(popup->getScaleX(), 1.0f);  // no squeeze without the isIphone5 layout
    struct Row {
        MenuItemImage* item;
        const char* file;
        float x, y;
    };
    const Row rows[] = {
        {popup->getDimmerItem(), "Complete_PopupBg.png", 512, 384},
        {popup->getBoardItem(), "LevelComplete_popup_levelpause.png", 512, 380},
        {popup->getReplayItem(), "LevelComplete_Reply.png", 300, 250},
        {popup->getResumeItem(), "LevelComplete_Resume.png", 512, 250},
        {popup->getLevelMenuItem(), "LevelComplete_Menu.png", 724, 250},
        {popup->getShareItem(), "LevelComplete_Share.png", 300, 380},
        {popup->getSoundItem(), "LevelComplete_SoundOn.png", 724, 380},
        {popup->getVocalItem(), "LevelComplete_Vocal-on.png", 512, 380},
    };
    for (const Row& r : rows) {
        ASSERT_NE(r.item, nullptr) << r.file;
        EXPECT_EQ(r.item->getNormalFile(), r.file);
        // Both states use one picture, so a switch that changes its look has to replace the normal
        // and the selected file together.
        EXPECT_EQ(r.item->getSelectedFile(), r.file);
        auto* menu = r.item->getParent();
        // A menu that held two items would move both when placed, so one item per menu is what
        // makes the menu position the button position.
        EXPECT_EQ(menu->getChildrenCount(), 1u) << r.file;  // alone in its menu
        EXPECT_EQ(menu->getParent(), popup);
        EXPECT_FLOAT_EQ(menu->getPositionX(), r.x) << r.file;
        EXPECT_FLOAT_EQ(menu->getPositionY(), r.y) << r.file;
    }
    engine::Size board = popup->getBoardItem()->getContentSize();
    engine::Label* back = popup->getBackTitle();
    engine::Label* front = popup->getFrontTitle();
    ASSERT_TRUE(back && front);
    EXPECT_EQ(back->getParent(), popup->getBoardItem());
    EXPECT_EQ(back->getString(), "Level Paused");
    EXPECT_NE(back->getFontFile().find("GROBOLD.ttf"), std::string::npos);
    EXPECT_FLOAT_EQ(back->getFontSize(), 70);
    EXPECT_EQ(back->getTextColor(), engine::Color3B(34, 42, 0));
    EXPECT_EQ(front->getTextColor(), engine::Color3B(102, 0, 0));
    // Dividing by 1.43 puts the back label slightly above the front one. With a board 290 high it
    // sits at about 202.8 and the front label at 200, so a thin dark edge shows behind the red
    // text.
    EXPECT_FLOAT_EQ(back->getPositionY(), board.height / 1.43f);
    EXPECT_FLOAT_EQ(front->getPositionY(), board.height / 1.45f);
    EXPECT_FLOAT_EQ(front->getPositionX(), board.width / 2);
    // The back label is drawn first.
    const auto& kids = popup->getBoardItem()->getChildren();
    EXPECT_LT(std::find(kids.begin(), kids.end(), back),
              std::find(kids.begin(), kids.end(), front));
}

TEST_F(LevelPauseTest, TitleSizeFollowsTheLanguage) {
    // The first element names std::pair so the list has a type to deduce; the bare braces after it
    // convert to that type.
    for (auto [language, size] : {std::pair{43, 50.0f}, {41, 40.0f}, {13, 70.0f}}) {
        // The player's pick, which every text lookup reads again.
        store().setBool("IsLocalAppLanguage", true);
        store().setInt("MyMultiLanguageID", language);
        // The font size is settled while the popup is created, so a change of language needs a new
        // popup.
        engine::RefPtr<LevelPause> popup(LevelPause::create());
        ASSERT_TRUE(popup);
        EXPECT_FLOAT_EQ(popup->getBackTitle()->getFontSize(), size) << language;
        EXPECT_FLOAT_EQ(popup->getFrontTitle()->getFontSize(), size) << language;
    }
}

TEST_F(LevelPauseTest, OpensWithTheSwitchesAsTheyStand) {
    music = 0;
    sound_flag = 0;
    // Nothing but creation happens between setting the globals and the checks, so create itself
    // has to choose the off pictures and bring both volumes into line.
    engine::RefPtr<LevelPause> popup(LevelPause::create());
    EXPECT_EQ(popup->getSoundItem()->getNormalFile(), "LevelComplete_SoundOff.png");
    EXPECT_EQ(popup->getVocalItem()->getNormalFile(), "LevelComplete_Vocal-off.png");
    EXPECT_FLOAT_EQ(AudioEngine::getInstance().getBackgroundMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(AudioEngine::getInstance().getEffectsVolume(), 0.0f);
}

TEST_F(LevelPauseTest, SwitchesFlipTheGlobalsAndNeverTheStore) {
    LevelPause* popup = openPause();
    ASSERT_NE(popup, nullptr);
    // A copy of the whole store, taken after the popup opened, so that anything the switches write
    // shows up as a difference at the end.
    const auto storeBefore = store().entries();
    AudioEngine& audio = AudioEngine::getInstance();

    tapNode(popup->getSoundItem());
    EXPECT_EQ(music, 0);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.0f);
    EXPECT_EQ(popup->getSoundItem()->getNormalFile(), "LevelComplete_SoundOff.png");
    EXPECT_EQ(popup->getSoundItem()->getSelectedFile(), "LevelComplete_SoundOff.png");
    tapNode(popup->getVocalItem());
    EXPECT_EQ(sound_flag, 0);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.0f);
    EXPECT_EQ(popup->getVocalItem()->getNormalFile(), "LevelComplete_Vocal-off.png");
    runSeconds(0.5);  // the press effect ends at the mean scale on both axes
    EXPECT_FLOAT_EQ(popup->getSoundItem()->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(popup->getSoundItem()->getScaleY(), 1.0f);

    // The effects volume is 0 at this press, yet its click is counted below. Muting works through
    // the volume, and the playEffect call is made all the same.
    tapNode(popup->getSoundItem());
    tapNode(popup->getVocalItem());
    EXPECT_EQ(music, 1);
    EXPECT_EQ(sound_flag, 1);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 1.0f);
    EXPECT_EQ(popup->getSoundItem()->getNormalFile(), "LevelComplete_SoundOn.png");
    EXPECT_EQ(popup->getVocalItem()->getNormalFile(), "LevelComplete_Vocal-on.png");
    EXPECT_EQ(store().entries(), storeBefore);
    EXPECT_EQ(effectCalls("playEffect", "Other button.mp3"), 5);  // pause + four switches

    // A value the switches do not own is left as it is.
    music = 7;
    // The value 7 is neither on nor off. The method has to test for 0 and 1 separately; a plain
    // else branch would turn 7 into one of them.
    popup->Sound_Method(nullptr);
    EXPECT_EQ(music, 7);
}

TEST_F(LevelPauseTest, ResumeButtonAndBackKeyHandTheLevelBack) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "resume button");
        LevelPause* popup = openPause();
        ASSERT_NE(popup, nullptr);
        int clock = play_->getHUD()->getClock();
        // Starting the level may have logged resume calls already, so the check asks for more than
        // this count and not for a fixed number.
        int resumes = effectCalls("resumeAllEffects");
        if (byKey) {
            backKey();
        } else {
            tapNode(popup->getResumeItem());
        }
        EXPECT_EQ(pausePopup(play_), nullptr);
        EXPECT_EQ(isPauseScreen, 0);
        EXPECT_EQ(isplayArea, 1);
        EXPECT_FALSE(play_->isPaused());
        EXPECT_TRUE(play_->isTapSwitchOn());
        // Mirrors the pause check: whatever the popup froze has to run again, and the HUD's
        // children need it as well because the HUD is what pauses them.
        for (engine::Node* child : play_->getChildren()) EXPECT_FALSE(child->isPaused());
        for (engine::Node* c : play_->getHUD()->getChildren()) EXPECT_FALSE(c->isPaused());
        EXPECT_GT(effectCalls("resumeAllEffects"), resumes);
        runSeconds(1.0);
        EXPECT_LT(play_->getHUD()->getClock(), clock);  // the clock runs again
        // The next round starts level 3 again and must not inherit the globals changed by this
        // one.
        resetGlobalVariables();
    }
}

TEST_F(LevelPauseTest, ReplayStartsTheSameLevelAgain) {
    LevelPause* popup = openPause();
    ASSERT_NE(popup, nullptr);
    PlayArea* old = play_;
    tapNode(popup->getReplayItem());
    EXPECT_TRUE(hasLogLine("You Pressed Reply from Level Pause"));
    EXPECT_EQ(isPauseScreen, 0);
    PlayArea* fresh = PlayArea::running();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    // The level number lives in a global, and the new play layer starts from it; replay must leave
    // it alone.
    EXPECT_EQ(whichLevel, 3);
    EXPECT_EQ(fresh->getFoundCount(), 0);
}

TEST_F(LevelPauseTest, LevelMenuLeavesThroughTheRoundFade) {
    LevelPause* popup = openPause();
    ASSERT_NE(popup, nullptr);
    int stops = effectCalls("stopAllEffects");
    tapNode(popup->getLevelMenuItem());
    // During the change the transition is itself the running scene, and the level menu becomes the
    // running scene when it ends.
    auto* fade = dynamic_cast<RoundFadeTransition*>(running());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.5f);
    EXPECT_GT(effectCalls("stopAllEffects"), stops);
    // The old popup stays in view for the 0.5 s of the fade, so its buttons have to be off or a
    // second press could start another scene change.
    for (MenuItemImage* item :
         {popup->getLevelMenuItem(), popup->getReplayItem(), popup->getResumeItem(),
          popup->getShareItem(), popup->getSoundItem(), popup->getVocalItem()})
        EXPECT_FALSE(item->isEnabled());
    EXPECT_FALSE(play_->isKeySwitchOn());
    // A little longer than the 0.5 s fade, so running() now gives the level menu's own scene.
    runSeconds(0.6);
    EXPECT_NE(childOfType<Level_Selection>(running()), nullptr);
}

// Sharing has three parts: the picture is taken with the popup hidden and the layer at full
// height, the file name goes to the host, and the controls are locked for 1.8 s. The test follows
// them in that order and ends by closing the popup with the back key.
TEST_F(LevelPauseTest, ShareSavesThePlayScreenWithoutThePopupAndLocksTheButtons) {
    // The host's view scale, which the scene (not the play layer) carries.
    ScalePixels = 89.0f;
    LevelPause* popup = openPause();
    ASSERT_NE(popup, nullptr);
    running()->setScaleY(0.89f);
    // The value 0.5 differs from both 1.0 and the scene's 0.89, so a save that restored a fixed
    // scale or took the scene's scale would be caught below.
    play_->setScaleY(0.5f);  // whatever the layer's own scale, the picture is at full height

    tapNode(popup->getShareItem());
    std::filesystem::path saved = dir_ / "Image_Save.png";
    ASSERT_TRUE(std::filesystem::exists(saved));
    EXPECT_TRUE(hasLogLine("Image Captured Successfully"));
    EXPECT_FLOAT_EQ(play_->getScaleY(), 0.5f);  // its own back, not squeezed a second time
    EXPECT_FLOAT_EQ(running()->getScaleY(), 0.89f);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(callsOf("SaveImageAndroidJNI").size(), 1u);
    for (MenuItemImage* item :
         {popup->getShareItem(), popup->getLevelMenuItem(), popup->getReplayItem(),
          popup->getResumeItem(), popup->getSoundItem(), popup->getVocalItem()})
        EXPECT_FALSE(item->isEnabled());
    // The share button is locked twice, as an item and through its menu, and both have to come
    // back after the delay.
    EXPECT_FALSE(popup->getShareMenu()->isEnabled());
    EXPECT_FALSE(play_->isKeySwitchOn());
    EXPECT_FALSE(play_->isTapSwitchOn());

    // A second tap falls on a disabled button; the back key is off as well.
    tapNode(popup->getShareItem());
    // The key would normally close the popup, so the popup still being there proves the key switch
    // is off.
    backKey();
    EXPECT_EQ(callsOf("SaveImageAndroidJNI").size(), 1u);
    EXPECT_EQ(pausePopup(play_), popup);

    // The picture: 1024 x 768, no alpha, the play layer at full height and no dimmer.
    auto image = engine::Image::loadPng(saved.string());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 1024);
    EXPECT_EQ(image->height(), 768);
    // The expected picture is drawn by hand under the conditions the share should create: popup
    // hidden and layer scale 1.0. Both are put back afterwards, because the rest of the test uses
    // the popup.
    popup->setVisible(false);
    play_->setScaleY(1.0f);
    engine::RefPtr<engine::RenderTexture> expected(engine::RenderTexture::create(1024, 768));
    expected->begin();
    expected->visitNode(play_);
    expected->end();
    popup->setVisible(true);
    play_->setScaleY(0.5f);
    engine::Image want = expected->newImage();
    int differing = 0;
    // Every seventh pixel each way gives 110 rows of 147, or 16170 samples, enough to find a stray
    // popup or a wrong scale without reading the whole picture.
    for (int y = 0; y < 768; y += 7)
        for (int x = 0; x < 1024; x += 7) {
            engine::Color4B a = image->pixel(x, y), b = want.pixel(x, y);
            EXPECT_EQ(a.a, 255);
            // A difference of up to 2 per channel is allowed for rounding. Mismatches are counted,
            // so a wrong picture gives one number here and not thousands of failures.
            if (std::abs(a.r - b.r) > 2 || std::abs(a.g - b.g) > 2 || std::abs(a.b - b.b) > 2)
                ++differing;
        }
    EXPECT_EQ(differing, 0);

    // 1.8 s later everything works again, though the popup itself is still frozen.
    runSeconds(1.7);
    EXPECT_FALSE(popup->getShareItem()->isEnabled());
    // The total is now 1.9 s, past the 1.8 s lock; the check before it stood at 1.7 s.
    runSeconds(0.2);
    for (MenuItemImage* item :
         {popup->getShareItem(), popup->getLevelMenuItem(), popup->getReplayItem(),
          popup->getResumeItem(), popup->getSoundItem(), popup->getVocalItem()})
        EXPECT_TRUE(item->isEnabled());
    EXPECT_TRUE(popup->getShareMenu()->isEnabled());
    EXPECT_TRUE(play_->isKeySwitchOn());
    EXPECT_TRUE(play_->isTapSwitchOn());
    // The popup has been paused since it opened, so the unlocking cannot depend on a timer that
    // stops with the popup.
    EXPECT_TRUE(popup->isPaused());
    backKey();
    EXPECT_EQ(pausePopup(play_), nullptr);
}

TEST_F(LevelPauseTest, ShareThatCannotSaveHandsNothingToTheHost) {
    LevelPause* popup = openPause();
    ASSERT_NE(popup, nullptr);
    // A folder that cannot exist: its parent is a plain file.
    { std::ofstream(dir_ / "blocker") << "x"; }
    engine::FileUtils::getInstance().setWritablePath((dir_ / "blocker" / "folder").string());
    // Called directly, since only the outcome of a failed save matters here. The host must not be
    // asked to share a file that was not written.
    popup->Share_Method(nullptr);
    EXPECT_FALSE(hasLogLine("Image Captured Successfully"));
    EXPECT_TRUE(callsOf("SaveImageAndroidJNI").empty());
    runSeconds(1.9);
    // The lock has to end after a failed save too, or the player would be left with a pause popup
    // that has no working button.
    EXPECT_TRUE(popup->getResumeItem()->isEnabled());
}

}  // namespace
