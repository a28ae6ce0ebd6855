/*
 * Lets one touch at a time press the menu's items, through a swallowing listener that
 * initWithArray() registers. onTouchBegan() claims the touch and sets selectedItem_,
 * onTouchMoved() keeps it on whatever item lies under the finger, and onTouchEnded() or
 * onTouchCancelled() clears it. Hit tests all go through itemForTouch(). The two align methods are
 * separate from this and only place the children.
 */
#include "engine/scene/Menu.h"

#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/MenuItem.h"

namespace engine {

Menu* Menu::create() {
    return createWithArray({});
}

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    return createWithArray(std::vector<MenuItem*>(items));
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    if (!menu->initWithArray(items)) {
        delete menu;
        return nullptr;
    }
    return autoreleased(menu);
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    Size win = Director::getInstance()->getWinSize();
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(win);
    setPosition(win.width / 2, win.height / 2);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    int z = 0;
    for (MenuItem* item : items) {
        // Later items get a higher z, so they lie above earlier ones and are hit first where they
        // overlap.
        if (item) addChild(item, z++);
    }
    listener_ = TouchListener::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
    listener_->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
    listener_->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
    listener_->onTouchCancelled = [this](Touch* t, Event*) { onTouchCancelled(t); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
    return true;
}

// Walks up to the root, since a hidden ancestor hides the menu without changing its own flag.
bool Menu::visibleInTree() const {
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

// Children that are not menu items are passed over, so a decoration on top does not block the item
// below it.
MenuItem* Menu::itemForTouch(const Touch* touch) const {
    const auto& children = getChildren();
    // Topmost first: the last child is drawn last.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        if (item->rect().containsPoint(item->convertTouchToNodeSpace(touch))) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    // One finger at a time. A touch whose end was never delivered (the menu was paused)
    // leaves no claim behind, so it cannot lock the menu.
    if (listener_->hasClaimedAny() || !enabled_ || !visibleInTree()) return false;
    // An item may still be highlighted from a touch whose end never arrived.
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = itemForTouch(touch);
    if (!selectedItem_) return false;
    selectedItem_->selected();
    return true;
}

// Sliding off every item leaves selectedItem_ null but the touch claimed, so sliding back on
// highlights again.
void Menu::onTouchMoved(Touch* touch) {
    MenuItem* item = itemForTouch(touch);
    if (item == selectedItem_) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (selectedItem_) selectedItem_->selected();
}

void Menu::onTouchEnded(Touch* touch) {
    // activate() runs outside code that may remove the item or the menu; these references keep
    // both alive until this method returns.
    RefPtr<Menu> keepMenu(this);
    RefPtr<MenuItem> item(selectedItem_);
    // Cleared before activate(), so the callback finds no item pressed and may start afresh.
    selectedItem_ = nullptr;
    if (!item) return;
    item->unselected();
    // Still on the item where the touch ends (a move may not have been reported).
    if (itemForTouch(touch) == item.get()) item->activate();
}

void Menu::onTouchCancelled(Touch*) {
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
}

void Menu::removeChild(Node* child, bool cleanup) {
    // selectedItem_ is a plain pointer, so it must be dropped before the child can be freed.
    if (child == selectedItem_) selectedItem_ = nullptr;
    Node::removeChild(child, cleanup);
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    // Starts at minus one padding because the loop adds one per item, one more than there are
    // gaps. Heights 40 and 20 with padding 10 total 70, so y starts at 35 and the items land at 15
    // and -25.
    float height = -padding;
    for (Node* child : getChildren())
        height += child->getContentSize().height * child->getScaleY() + padding;
    float y = height / 2.0f;
    for (Node* child : getChildren()) {
        float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(0, y - h / 2.0f);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    // Same scheme from left to right: widths 100 and 50 with padding 10 total 160, so x starts at
    // -80 and the items land at -30 and 55.
    float width = -padding;
    for (Node* child : getChildren())
        width += child->getContentSize().width * child->getScaleX() + padding;
    float x = -width / 2.0f;
    for (Node* child : getChildren()) {
        float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(x + w / 2.0f, 0);
        x += w + padding;
    }
}

void Menu::describeState(DumpFields& out) const {
    Node::describeState(out);
    out.emplace_back("enabled", enabled_);
}

}  // namespace engine
