/*
 * Builds the title screen and then runs it from named timers and input handlers. init creates the
 * background, buttons, title and settings panel and schedules the timers; btn_ideal and onTapBegan
 * use the button pointers as they stand, so btn_all has to run before either. A tap goes to
 * onTapBegan, which tests the language button, the play button and the title in turn, locks input,
 * and leaves a timer to unlock it or to change the scene. The settings items arrive by another
 * path, their menu callback ActionOnSettingPanel, whose state is panelOpen_ and the globals music
 * and sound_flag.
 */
#include "Classes/Main_Screen.h"

#include <string>

#include "Classes/GlobalVariables.h"
#include "Classes/LanguageSelection.h"
#include "Classes/MenuItems.h"
#include "Classes/QelMultiLanguageString.h"
#include "Classes/Level_Selection.h"
#include "Classes/RoundFadeTransition.h"
#include "Classes/demoClass.h"
#include "Classes/ScreenPictures.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

// One logo per language id. startX is the design x the drop begins at; the drop ends at
// kTitleRestPos, so a logo starting at 518 also drifts 16 design units left on its way to 502.
struct TitlePicture {
    int languageId;
    const char* file;
    float startX;
};

// Every language but English drops its logo in 1.5 s after creation, from y = 1500.
constexpr TitlePicture kOtherTitles[] = {
    {54, "Start_Chinese(Simplified).png", 518},
    {19, "Start_French.png", 502},
    {10, "Start_German.png", 502},
    {15, "Start_Spanish.png", 502},
    {34, "Start_Dutch.png", 502},
    {41, "Start_Russian.png", 502},
    {29, "Start_Korean.png", 502},
    {26, "Start_Japanese.png", 502},
    {2, "Start_Arabic.png", 502},
    {21, "Start_Hindi.png", 502},
};

constexpr float kTitleStartY = 1500;
// With kDropSeconds the drop ends at 1.5 + 0.7 = 2.2 s, before kTouchOnDelay (2.7 s) switches taps
// on.
constexpr float kOtherTitleDelay = 1.5f;
constexpr float kDropSeconds = 0.7f;
// The idle moves have to fit in this interval: the button sway takes 1 + 1 = 2.0 s and the title
// squeeze 4 x 0.2 + 1.0 = 1.8 s. A longer move would still be running when the next one starts.
constexpr float kIdleInterval = 2.0f;
constexpr float kTitleTapLock = 2.2f;
constexpr float kLanguageTapLock = 1.5f;

}  // namespace

// An id missing from the table, English included, filters nothing and gives all ten files; 19
// gives the nine others.
std::vector<std::string> Main_Screen::otherLanguagesTitles(int languageId) {
    std::vector<std::string> files;
    for (const TitlePicture& t : kOtherTitles)
        if (t.languageId != languageId) files.push_back(t.file);
    return files;
}

engine::Scene* Main_Screen::scene() {
    return sceneWith(create());
}

Main_Screen* Main_Screen::create() {
    return engine::createNode<Main_Screen>();
}

engine::Vec2 Main_Screen::design(engine::Vec2 p) const {
    return {p.x * designScaleX(), p.y * designScaleY()};
}

bool Main_Screen::init() {
    if (!GameLayer::init()) return false;
    isMainScreen = true;
    ScreenPictures::warmAhead(ScreenPictures::Screen::Title);
    const float sx = designScaleX();

    scheduleOnce([this](float dt) { CallPopUP(dt); }, 1.0f, "CallPopUP");
    scheduleOnce([this](float dt) { setTouch(dt); }, kTouchOnDelay, "setTouch");
    scheduleOnce([this](float dt) { startVocal(dt); }, 0.5f, "startVocal");

    background_ = addBackground("Start_ipad.png");

    btn_all();
    multi_lang();

    // Applies a vocal setting that is already off; the kVocalTag case changes the same volume
    // later.
    if (sound_flag == 0) engine::AudioEngine::getInstance().setEffectsVolume(0.0f);
    schedule([this](float dt) { btn_ideal(dt); }, kIdleInterval, "btn_ideal");

    if (isIphone5) {
        // Squeezed about the window centre; the background is stretched back across the window.
        setScaleX(getScale() - 0.2f * sx);
        // Reads the layer's scale, so it must follow the squeeze above. With both scales at 1 the
        // layer becomes 0.8 and the background 0.8 + 0.45 = 1.25, and 0.8 x 1.25 = 1 fills the
        // width again.
        background_->setScaleX(getScaleX() + 0.45f * sx);
    }
    create_SettingPanel();
    // Registers the member that onTapBegan reads in place of its touch argument.
    followTouches(touchLocation_);
    getEventDispatcher()->setEnabled(true);
    return true;
}

// Both buttons take the mean scale on both axes, which keeps their proportions, while the titles
// are stretched by sx and sy separately.
void Main_Screen::btn_all() {
    const float mean = meanScale();
    playButton_ = engine::Sprite::create("Start_Play.png");
    playButton_->setPosition(design(kPlayButtonPos));
    playButton_->setScale(mean);
    addChild(playButton_, kButtonZOrder);
    languageButton_ = engine::Sprite::create("Start_Multi.png");
    languageButton_->setPosition(design(kLanguageButtonPos));
    languageButton_->setScale(mean);
    addChild(languageButton_, kButtonZOrder);
    engine::Log::format("I5_Width = %d ", I5_Width);
}

// Sets at most one of englishTitle_ and titlePicture_. The one left null is how onTapBegan and
// titleSqueeze know which title is on screen.
void Main_Screen::multi_lang() {
    const float sx = designScaleX(), sy = designScaleY();
    // EaseBackOut carries the title a little past its rest point before it settles. The move
    // changes position alone, so an idle squeeze, which changes scale, can overlap it.
    auto dropIn = [&](engine::Sprite* title, float delay) {
        title->runAction(engine::Sequence::create(
            engine::DelayTime::create(delay), engine::EaseBackOut::create(engine::MoveTo::create(
                                                  kDropSeconds, design(kTitleRestPos)))));
    };
    if (LanguageID == kEnglishLanguageID) {
        titleBoard_ = engine::Sprite::create("Title_Board.png");
        titleBoard_->setPosition(design({512, 540}));
        titleBoard_->setScale(sx, sy);
        addChild(titleBoard_);
        englishTitle_ = engine::Sprite::create("Start_title.png");
        englishTitle_->setPosition(design({502, kTitleStartY}));
        englishTitle_->setScale(sx, sy);
        addChild(englishTitle_);
        dropIn(englishTitle_, 0.0f);
        schedule([this](float dt) { title_ideal(dt); }, kIdleInterval, "title_ideal");
        return;
    }
    for (const TitlePicture& t : kOtherTitles) {
        if (t.languageId != LanguageID) continue;
        titlePicture_ = engine::Sprite::create(t.file);
        titlePicture_->setPosition(design({t.startX, kTitleStartY}));
        titlePicture_->setScale(sx, sy);
        addChild(titlePicture_);
        dropIn(titlePicture_, kOtherTitleDelay);
        schedule([this](float dt) { Other_title_ideal(dt); }, kIdleInterval, "Other_title_ideal");
        return;
    }
    // A language without a logo shows no title at all.
}

// --- timed callbacks ---------------------------------------------------------------------------

void Main_Screen::startVocal(float) {
    playVoice("Vantorra.mp3");
}

void Main_Screen::CallPopUP(float) {
    demoClass::QelPromotion_ShowHomeScreenPopup(true);
    demoClass::QelPromotion_ShowMoreButton();
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    audio.playBackgroundMusic("Main Screen.mp3", true);
    audio.setBackgroundMusicVolume(1.0f);
    // The music always runs; switched off, it is only muted.
    if (music != 1) audio.setBackgroundMusicVolume(0.0f);
}

// Shared unlock step: it ends the opening delay, the lock after a title tap and the lock after a
// language tap.
void Main_Screen::setTouch(float) {
    setTapSwitch(true);
    setKeySwitch(true);
}

// RotateTo takes absolute angles, so repeated runs do not add up: a sway ends at 5 degrees and the
// next one starts back towards -5. The timer keeps running after a tap stops a button's actions,
// so the sway returns by itself.
void Main_Screen::btn_ideal(float) {
    for (engine::Sprite* button : {playButton_, languageButton_}) {
        button->runAction(engine::Sequence::create(engine::RotateTo::create(1.0f, -5.0f),
                                                   engine::RotateTo::create(1.0f, 5.0f)));
    }
}

// Two squeezes to 80% width and back. The targets are absolute and the last one is the resting
// scale, so a run cut short leaves no lasting error once the next one finishes.
void Main_Screen::titleSqueeze(engine::Sprite* title) {
    if (!title) return;
    const float sx = designScaleX(), sy = designScaleY();
    title->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, 0.8f * sx, sy), engine::ScaleTo::create(0.2f, sx, sy),
        engine::ScaleTo::create(0.2f, 0.8f * sx, sy), engine::ScaleTo::create(0.2f, sx, sy),
        engine::DelayTime::create(1.0f)));
}

void Main_Screen::title_ideal(float) {
    titleSqueeze(englishTitle_);
}

void Main_Screen::Other_title_ideal(float) {
    titleSqueeze(titlePicture_);
}

void Main_Screen::play_tap(float) {
    isMainScreen = false;
    engine::Director::getInstance()->replaceScene(
        RoundFadeTransition::create(kPlayTransitionSeconds, Level_Selection::scene()));
}

// --- touches and keys --------------------------------------------------------------------------

void Main_Screen::titleDip(engine::Sprite* title, float secondJumpSeconds) {
    // Taps stay off for 2.2 s, longer than either dip (1.0 s for the English title, 0.7 s for the
    // others), so a dip finishes before another can start. The key switch is left as it is.
    setTapSwitch(false);
    startVocal(0);
    scheduleOnce([this](float dt) { setTouch(dt); }, kTitleTapLock, "setTouch");
    // A drop or dip may still be running. The jumps below have no net movement and end where they
    // began, so the title has to be put back at its rest point first or it would stay displaced.
    title->stopAllActions();
    title->setRotation(0);
    title->setPosition(design(kTitleRestPos));
    // The negative height turns the jump into a dip: halfway through, the title is 20 units below
    // its rest point. The 20 is not multiplied by the design scale.
    title->runAction(
        engine::Sequence::create(engine::JumpBy::create(0.5f, {0, 0}, -20, 1),
                                 engine::JumpBy::create(secondJumpSeconds, {0, 0}, -20, 1)));
}

void Main_Screen::onTapBegan(engine::Touch*, engine::Event*) {
    if (isMultiLanguagePopupOpen) return;
    const engine::Vec2 p = touchLocation_;
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();

    // The tests run in a fixed order and a hit returns at once, so where boxes overlap the
    // language button wins over the play button, and both win over the title.
    if (languageButton_->getBoundingBox().containsPoint(p)) {
        demoClass::QelPromotion_HideMoreButton();
        setKeySwitch(false);
        setTapSwitch(false);
        audio.stopAllEffects();
        buttonClick();
        // Both switches come back after 1.5 s even though the popup may still be open. The key
        // switch is needed then, because a released key closes the popup; isMultiLanguagePopupOpen
        // is what keeps taps from acting on the screen beneath.
        scheduleOnce([this](float dt) { setTouch(dt); }, kLanguageTapLock, "setTouch");
        // Ends the sway first, so that it does not run against the pop that follows.
        languageButton_->stopAllActions();
        buttonPop(languageButton_);
        if (LanguageSelection* popup = LanguageSelection::create()) {
            addChild(popup, kLanguagePopupZOrder, kLanguagePopupTag);
            // Cancels the layer's own squeeze, so the popup spans the window.
            if (isIphone5) popup->setScaleX(popup->getScale() + 0.25f);
        }
        return;
    }
    if (playButton_->getBoundingBox().containsPoint(p)) {
        demoClass::QelPromotion_HideMoreButton();
        playButton_->stopAllActions();
        engine::ParticleSystem* sparkle =
            engine::ParticleSystem::create("Tap_on_number_particale.plist");
        sparkle->setScale(meanScale());
        sparkle->setPosition(playButton_->getPosition());
        addChild(sparkle, kSparkleZOrder);
        playEffect("particle 2.mp3");
        // No setTouch is scheduled on this path: input stays locked for the 1.0 s until play_tap
        // replaces the scene, so a second tap cannot start another transition.
        setTapSwitch(false);
        setKeySwitch(false);
        buttonPop(playButton_);
        scheduleOnce([this](float dt) { play_tap(dt); }, kPlayTapDelay, "play_tap");
        return;
    }
    if (englishTitle_ && englishTitle_->getBoundingBox().containsPoint(p)) {
        titleDip(englishTitle_, 0.5f);
        return;
    }
    if (titlePicture_ && titlePicture_->getBoundingBox().containsPoint(p)) {
        titleDip(titlePicture_, 0.2f);
    }
}

void Main_Screen::onKeyReleased(engine::KeyCode, engine::Event*) {
    engine::Log::write("Enabe 4 ");
    // The popup is looked up by its tag, the one given to addChild in onTapBegan, so both places
    // must use the same tag.
    if (getChildByTag(kLanguagePopupTag)) {
        engine::Log::write("Enabe 1 ");
        isMultiLanguagePopupOpen = false;
        setTapSwitch(true);
        engine::Log::write("Enabe 2 ");
        demoClass::QelPromotion_ShowMoreButton();
        demoClass::QelPromotion_ShowHomeScreenPopup(true);
        removeChildByTag(kLanguagePopupTag, true);
        return;
    }
    setTapSwitch(true);
    engine::Log::write("Enabe 3 ");
    demoClass::getInstance();
}

void Main_Screen::describeState(DumpFields& out) const {
    GameLayer::describeState(out);
    out.emplace_back("panelOpen", panelOpen_);
}

// --- settings panel ----------------------------------------------------------------------------

namespace {

// Reads the global at the moment of the call, so a toggle must change music first and ask for the
// picture afterwards. Any value but 1 counts as off.
const char* soundPicture() {
    return music == 1 ? "LevelComplete_SoundOn.png" : "LevelComplete_SoundOff.png";
}

// Follows sound_flag, which governs the effects volume; the music has its own flag and item.
const char* vocalPicture() {
    return sound_flag == 1 ? "LevelComplete_Vocal-on.png" : "LevelComplete_Vocal-off.png";
}

constexpr float kPanelSlideSeconds = 1.0f;
// Added to the item width as it stands, without the design scale.
constexpr float kPanelItemGap = 15.0f;
constexpr float kShareLock = 2.0f;

}  // namespace

// Fixes the index order the rest of the panel code relies on: 0 is the settings button, 1 to 3 are
// sound, vocal and share. Loops that start at 1 leave the settings button alone.
void Main_Screen::create_SettingPanel() {
    const float mean = meanScale();
    auto callback = [this](engine::Ref* sender) { ActionOnSettingPanel(sender); };
    const char* files[4] = {"setting.png", soundPicture(), vocalPicture(),
                            "LevelComplete_Share.png"};
    const int tags[4] = {kSettingTag, kSoundTag, kVocalTag, kShareTag};
    for (size_t i = 0; i < 4; ++i) {
        auto* item = imageItem(files[i], callback);
        item->setScale(mean);
        item->setTag(tags[i]);
        // All four items start on the same spot, which is the closed state; opening the panel
        // slides 1 to 3 out to the right.
        item->setPosition(design(kPanelItemPos));
        panelItems_[i] = item;
    }
    // The settings button comes last, so it is drawn over the items stacked under it.
    panelMenu_ =
        engine::Menu::create({panelItems_[1], panelItems_[2], panelItems_[3], panelItems_[0]});
    panelMenu_->setPosition(0, 0);
    addChild(panelMenu_, kPanelZOrder);
    // Item positions are relative to the menu, so this offset adds to theirs: in design units the
    // items stand at y = 270 + 400 = 670.
    panelMenu_->setPosition(design({0, 270}));

    showPicture(panelItems_[1], soundPicture());
    showPicture(panelItems_[2], vocalPicture());
    // The stacked items share the settings button's place, so they must not take presses until the
    // panel has opened.
    DisabledPanel();
    panelOpen_ = 0;
    for (engine::MenuItemImage* item : panelItems_) item->setScale(mean);
}

void Main_Screen::EnabledPanel(float) {
    for (size_t i = 1; i < 4; ++i) panelItems_[i]->setEnabled(true);
}

void Main_Screen::DisabledPanel() {
    for (size_t i = 1; i < 4; ++i) panelItems_[i]->setEnabled(false);
}

void Main_Screen::ShowSettingPanel() {
    for (engine::MenuItemImage* item : panelItems_) item->setVisible(true);
}

void Main_Screen::HideSettingPanel() {
    for (engine::MenuItemImage* item : panelItems_) item->setVisible(false);
}

void Main_Screen::More_delay(float) {
    demoClass::QelPromotion_ShowMoreButton();
}

void Main_Screen::TouchEnable(float) {
    setTapSwitch(true);
}

// Stops the previous click before starting a new one, so quick presses do not pile up sounds; the
// new id is kept for the next call.
void Main_Screen::panelButtonClick() {
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    audio.stopEffect(buttonSoundId_);
    buttonSoundId_ = buttonClick();
}

void Main_Screen::ActionOnSettingPanel(engine::Ref* sender) {
    if (isMultiLanguagePopupOpen) return;
    auto* pressed = dynamic_cast<engine::MenuItemImage*>(sender);
    if (!pressed) return;
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    const float mean = meanScale();

    switch (pressed->getTag()) {
        case kSettingTag:
            if (panelOpen_ == 0) {
                panelButtonClick();
                panelOpen_ = 1;
                DisabledPanel();
                // An earlier timer of this name, for instance from a share, could otherwise enable
                // the items in the middle of the slide.
                unschedule("EnabledPanel");
                scheduleOnce([this](float dt) { EnabledPanel(dt); }, kPanelSlideSeconds,
                             "EnabledPanel");
                const engine::Vec2 origin = panelItems_[0]->getPosition();
                for (size_t i = 1; i < 4; ++i) {
                    panelItems_[i]->stopAllActions();
                    // The bounding box below includes the item's scale, so the scale is reset
                    // before measuring; otherwise an item caught at another size would get a
                    // different distance.
                    for (engine::MenuItemImage* item : panelItems_) item->setScale(mean);
                    const float w = panelItems_[i]->getBoundingBox().size.width;
                    // The distance grows with the index: for items 100 wide the offsets are 115,
                    // 230 and 345 from the settings button. y stays the same, so the panel opens
                    // as a row.
                    const engine::Vec2 to{origin.x + (w + kPanelItemGap) * static_cast<float>(i),
                                          origin.y};
                    panelItems_[i]->runAction(engine::EaseBackOut::create(
                        engine::MoveTo::create(kPanelSlideSeconds, to)));
                }
            } else {
                // Closing within a second of opening leaves the enabling timer pending; if it
                // fired, the items hidden under the settings button would take presses again.
                unschedule("EnabledPanel");
                panelButtonClick();
                panelOpen_ = 0;
                for (size_t i = 1; i < 4; ++i) {
                    panelItems_[i]->stopAllActions();
                    for (engine::MenuItemImage* item : panelItems_) item->setScale(mean);
                    panelItems_[i]->setEnabled(false);
                    // The target is absolute, so an item stopped halfway through opening still
                    // returns to the stack.
                    panelItems_[i]->runAction(
                        engine::MoveTo::create(kPanelSlideSeconds, design(kPanelItemPos)));
                }
            }
            break;
        case kSoundTag:
            panelButtonClick();
            // The music keeps playing either way; off only mutes it.
            music = music == 1 ? 0 : 1;
            audio.setBackgroundMusicVolume(music == 1 ? 1.0f : 0.0f);
            showPicture(pressed, soundPicture());
            break;
        case kVocalTag: {
            panelButtonClick();
            // Flipped before the volume, the stored value and the picture, which all derive from
            // the new state. Anything but 1 becomes 1.
            sound_flag = sound_flag == 1 ? 0 : 1;
            audio.setEffectsVolume(sound_flag == 1 ? 1.0f : 0.0f);
            engine::KeyValueStore& store = engine::KeyValueStore::shared();
            store.setInt("sound_UI", sound_flag);
            store.flush();
            showPicture(pressed, vocalPicture());
            break;
        }
        case kShareTag:
            shareTitleScreen();
            break;
        default:
            break;
    }
}

// Locks the input, clears the scene for the picture, saves it and puts everything back within this
// one call. The timers then lift the locks: the promotion button returns after 0.5 s, the panel
// items and taps after 2.0 s.
void Main_Screen::shareTitleScreen() {
    demoClass::QelPromotion_HideMoreButton();
    DisabledPanel();
    // Uses the same timer name as the opening slide, so closing the panel within these 2 s cancels
    // it and the closed items stay disabled.
    scheduleOnce([this](float dt) { EnabledPanel(dt); }, kShareLock, "EnabledPanel");
    scheduleOnce([this](float dt) { More_delay(dt); }, 0.5f, "More_delay");
    setTapSwitch(false);
    scheduleOnce([this](float dt) { TouchEnable(dt); }, kShareLock, "TouchEnable");
    buttonClick();

    // The picture shows the title alone: buttons and panel out of sight, background stretched.
    const engine::Vec2 far{100000000, 100000000};
    // The buttons are moved out of the picture, while the panel items are hidden; both have to be
    // undone below.
    playButton_->setPosition(far);
    languageButton_->setPosition(far);
    background_->setScaleY(1.5f * designScaleY());
    HideSettingPanel();
    // Takes the parent where there is one, so the picture covers the whole scene and not just this
    // layer. The result is kept until the screen is restored, so a failed save restores it too and
    // merely skips the share sheet.
    const bool saved = saveShareImage(getParent() ? getParent() : this);
    ShowSettingPanel();
    background_->setScaleY(designScaleY());
    playButton_->setPosition(design(kPlayButtonPos));
    languageButton_->setPosition(design(kLanguageButtonPos));
    if (saved) demoClass::Open_Share_Sheet();
}
