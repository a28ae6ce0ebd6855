/*
 * Builds the popup in init() and then waits for a tap: one callback serves every item and tells
 * them apart by tag, a language button's tag being its index into kButtons. A pick and the close
 * both lock the buttons and schedule the exit, so the press animation can play out and a second
 * tap cannot schedule another exit. A pick is written to LanguageID and the key-value store at
 * once, before the delay; navigate() afterwards only swaps the screen. CloseLanguage() leaves the
 * language alone and brings back promotion elements that init() hid.
 */
#include "Classes/LanguageSelection.h"

#include <cstdio>
#include <string>

#include "Classes/GameLayer.h"
#include "Classes/GlobalVariables.h"
#include "Classes/Main_Screen.h"
#include "Classes/MenuItems.h"
#include "Classes/demoClass.h"
#include "engine/action/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"

namespace {

struct LanguageButton {
    // Position in the 1024 x 768 design space; init() multiplies it by fx_ and fy_, so x = 269
    // lands at 538 in a window 2048 wide.
    float x, y;
    // The value that goes into LanguageID, independent of the button's place: button 0 gives 54,
    // button 10 gives 13.
    int languageId;
};

// Four to a row on the first two rows, three on the last; index = picture number = tag.
constexpr std::array<LanguageButton, LanguageSelection::kLanguageCount> kButtons = {{
    {269, 594, 54},  // zh
    {440, 594, 19},  // fr
    {605, 594, 10},  // de
    {765, 594, 15},  // es
    {269, 393, 41},  // ru
    {440, 393, 29},  // ko
    {605, 393, 26},  // ja
    {765, 393, 34},  // nl
    {269, 201, 2},   // ar
    {440, 201, 21},  // hi
    {605, 201, 13},  // en
}};

constexpr float kButtonScale = 0.6f;
constexpr float kPressedScale = 0.5f;
constexpr float kCloseDipScale = 0.8f;
// Length of one half of a press. Shrinking and growing back take 0.4 s together, which has to stay
// below kLeaveDelay for the animation to end before the popup goes.
constexpr float kPressSeconds = 0.2f;
constexpr float kLeaveDelay = 0.5f;

}  // namespace

LanguageSelection* LanguageSelection::create() {
    return engine::createNode<LanguageSelection>();
}

int LanguageSelection::languageIdForButton(int index) {
    // The tap handler relies on this check to drop tags that are no button index, instead of
    // reading outside the table: 3 gives 15, 11 gives -1.
    if (index < 0 || index >= kLanguageCount) return -1;
    return kButtons[static_cast<size_t>(index)].languageId;
}

bool LanguageSelection::init() {
    if (!engine::Layer::init()) return false;
    demoClass::QelPromotion_ShowHomeScreenPopup(false);
    // Stays true for as long as the popup is open; both ways out, navigate() and CloseLanguage(),
    // have to clear it.
    isMultiLanguagePopupOpen = true;
    demoClass::QelPromotion_HideMoreButton();
    I5_Height = isIphone5 ? 44 : 0;

    // The popup is laid out for a landscape window, which the fixed design always is.
    winSize_ = engine::Director::getInstance()->getWinSize();
    fx_ = winSize_.width / 1024.0f;
    fy_ = winSize_.height / 768.0f;
    auto callback = [this](engine::Ref* sender) { Button_TouchMethod(sender); };

    backgroundItem_ = imageItem("Complete_PopupBg.png", callback);
    backgroundItem_->setScale(1.2f * fx_, fy_);
    backgroundItem_->setTag(kBackgroundTag);
    backgroundItem_->setEnabled(true);
    backgroundMenu_ = engine::Menu::create({backgroundItem_});
    backgroundMenu_->setPosition(winSize_.width / 2, winSize_.height / 2);
    addChild(backgroundMenu_);

    engine::Sprite* board = engine::Sprite::create("PopUp_Box.png");
    board->setRotation(90);
    // A child is placed in its parent's own unscaled coordinates, so half the content size is the
    // middle of the background whatever scale that has.
    const engine::Size bg = backgroundItem_->getContentSize();
    board->setPosition(bg.width / 2, bg.height / 2);
    backgroundItem_->addChild(board);

    closeButton_ = imageItem("PopUp_Close.png", callback);
    closeButton_->setScale(fx_ * BTN_SCALE_X, fy_);
    closeButton_->setTag(kCloseTag);
    closeMenu_ = engine::Menu::create({closeButton_});
    closeMenu_->setPosition(900 * fx_, 681 * fy_);
    // Order 10 keeps the close button above the language menus, which are added later at the
    // default order.
    addChild(closeMenu_, 10);

    // The loop index ties everything together: picture name, tag, and slot in both arrays. Slots
    // 11 to 19 stay null, so loops over the arrays must stop at kLanguageCount.
    for (int i = 0; i < kLanguageCount; ++i) {
        char file[32];
        std::snprintf(file, sizeof file, "Language_%d.png", i);
        auto* item = imageItem(file, callback);
        item->setScale(kButtonScale * fx_ * BTN_SCALE_X, kButtonScale * fy_);
        item->setTag(i);
        auto* menu = engine::Menu::create({item});
        addChild(menu);
        languageButtons_[static_cast<size_t>(i)] = item;
        languageMenus_[static_cast<size_t>(i)] = menu;
    }
    for (int i = 0; i < kLanguageCount; ++i) {
        const LanguageButton& b = kButtons[static_cast<size_t>(i)];
        languageMenus_[static_cast<size_t>(i)]->setPosition(b.x * fx_, b.y * fy_);
    }
    return true;
}

// The background item is left enabled on purpose: it has to go on taking touches during the 0.5 s
// before the popup leaves.
void LanguageSelection::disableButtons() {
    for (int i = 0; i < kLanguageCount; ++i)
        languageButtons_[static_cast<size_t>(i)]->setEnabled(false);
    closeButton_->setEnabled(false);
}

void LanguageSelection::Button_TouchMethod(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::MenuItemImage*>(sender);
    if (!item) return;
    const int tag = item->getTag();
    if (tag == kBackgroundTag) return;  // the board only keeps touches from the screen beneath

    if (tag == kCloseTag) {
        GameLayer::buttonClick();
        closeButton_->runAction(engine::Sequence::create(
            engine::ScaleTo::create(kPressSeconds, kCloseDipScale * fx_ * BTN_SCALE_X,
                                    kCloseDipScale * fy_),
            engine::ScaleTo::create(kPressSeconds, fx_ * BTN_SCALE_X, fy_)));
        disableButtons();
        scheduleOnce([this](float dt) { CloseLanguage(dt); }, kLeaveDelay, "CloseLanguage");
        return;
    }

    // The background and close tags were handled above, so what remains is a button index or a tag
    // to ignore.
    const int languageId = languageIdForButton(tag);
    if (languageId < 0) return;
    GameLayer::buttonClick();
    item->runAction(engine::Sequence::create(
        engine::ScaleTo::create(kPressSeconds, kPressedScale * fx_, kPressedScale * fy_),
        engine::ScaleTo::create(kPressSeconds, kButtonScale * fx_ * BTN_SCALE_X,
                                kButtonScale * fy_)));
    // Set before the host call and the delayed navigate(), so the title screen is built with the
    // new language already in place.
    LanguageID = languageId;
    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    store.setBool("IsLocalAppLanguage", true);
    store.flush();
    store.setInt("MyMultiLanguageID", LanguageID);
    store.flush();
    disableButtons();
    demoClass::My_LanguageCodeIs(LanguageID);
    scheduleOnce([this](float dt) { navigate(dt); }, kLeaveDelay, "navigate");
}

void LanguageSelection::navigate(float) {
    engine::RefPtr<LanguageSelection> keep(this);  // removal below may drop the last reference
    isMultiLanguagePopupOpen = false;
    isMainScreen = true;
    removeFromParent();
    engine::Director::getInstance()->replaceScene(Main_Screen::scene());
}

void LanguageSelection::CloseLanguage(float) {
    engine::RefPtr<LanguageSelection> keep(this);
    // The home-screen promotion comes back only when the popup was opened over the title screen.
    if (isMainScreen) demoClass::QelPromotion_ShowHomeScreenPopup(true);
    demoClass::QelPromotion_ShowMoreButton();
    isMultiLanguagePopupOpen = false;
    removeFromParent();
}
