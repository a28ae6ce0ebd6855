/*
 * Builds the parts a level popup is made of and places the finished popup on its layer. The menus
 * that addButton makes are what slideIn moves; it needs them at their final places already,
 * because it lifts them from there and drops them back by the same distance.
 */
#include "Classes/LevelPopup.h"

#include "Classes/GlobalVariables.h"
#include "Classes/Level_Selection.h"
#include "Classes/PlayArea.h"
#include "engine/action/MoveActions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"

void LevelPopup::addToLayer(engine::Node* layer, LevelPopup* popup, int zOrder, int tag) {
    if (!layer || !popup) return;
    popup->setPosition(0.0f, 0.0f);
    // The squeeze below is taken about the popup's left edge, and the 100 points bring its
    // middle back to the window's middle (0.18 of 1024 is twice 92). About the layer's centre,
    // the engine's default, the same numbers would leave every popup 100 points off to the
    // right.
    popup->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    popup->setTag(tag);
    layer->addChild(popup, zOrder, tag);
    if (isIphone5) {
        popup->setScaleX(popup->getScale() - 0.18f);
        popup->setPositionX(popup->getPositionX() + 100.0f);
    }
}

engine::Scene* LevelPopup::levelSelectionScene() {
    return Level_Selection::scene();
}

engine::MenuItemImage* LevelPopup::addButton(const std::string& file, engine::Vec2 position,
                                             std::function<void(engine::Ref*)> callback,
                                             engine::Menu** menuOut) {
    using namespace engine;
    MenuItemImage* item = MenuItemImage::create(file, file, std::move(callback));
    Menu* menu = Menu::create({item});
    if (item) item->setScale(designScaleX(), designScaleY());
    menu->setPosition(position);
    addChild(menu);
    if (menuOut) *menuOut = menu;
    return item;
}

void LevelPopup::addTitle(engine::MenuItemImage* board, const std::string& text, float fontSize,
                          engine::Label** backOut, engine::Label** frontOut) {
    using namespace engine;
    if (!board) return;
    Size picture = board->getContentSize();
    auto make = [&](Color3B color, float divisor) {
        Label* label =
            Label::createWithTTF(text, kTitleFont, fontSize, Size(), TextHAlignment::Right);
        label->setTextColor(color);
        label->setPosition(picture.width / 2.0f, picture.height / divisor);
        board->addChild(label);
        return label;
    };
    // For a picture 580 high the back label sits at 580 / 1.43 = 405.6 and the front one at 580 /
    // 1.45 = 400, so the back one shows slightly above it like a shadow. The front label is added
    // second and so draws on top.
    Label* back = make(Color3B(34, 42, 0), 1.43f);
    Label* front = make(Color3B(102, 0, 0), 1.45f);
    if (backOut) *backOut = back;
    if (frontOut) *frontOut = front;
}

void LevelPopup::slideIn(const std::vector<engine::Menu*>& liftOrder,
                         const std::vector<engine::Menu*>& dropOrder) {
    float lift = kSlideDistance * designScaleY();
    // A menu has to be in both lists to end where it began: in liftOrder alone it would stay 800 *
    // sy too high, in dropOrder alone it would finish that much too low.
    for (engine::Menu* menu : liftOrder) menu->setPositionY(menu->getPositionY() + lift);
    for (engine::Menu* menu : dropOrder)
        menu->runAction(engine::MoveBy::create(kSlideSeconds, engine::Vec2(0.0f, -lift)));
}

PlayArea* LevelPopup::parentPlayArea() const {
    // Null as well once the popup has been taken off its parent, so fetch the play layer before
    // removing the popup.
    return dynamic_cast<PlayArea*>(getParent());
}
