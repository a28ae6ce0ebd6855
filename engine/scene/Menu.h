// A container of menu items that turns touches into item callbacks.
// Like a layer it covers the window and is placed by its origin, and
// create() puts that origin at the window centre: items sit at positions
// relative to the menu's position (so a lone item at (0,0) is centred on it).
// Opacity and colour cascade to the items.
//
// Touch: on began the topmost enabled, visible item under the touch is
// highlighted and the touch is claimed (and swallowed); moves move the
// highlight; on ended the item is activated if the touch is still on it.
// Touches that begin on no item pass through. An invisible menu (or one with an
// invisible ancestor) or a disabled menu claims nothing.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class MenuItem;
class TouchListener;

class Menu : public Node {
  public:
    // Autoreleased, at the window centre; null items are skipped.
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    bool initWithArray(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The item being pressed, or null.
    MenuItem* getSelectedItem() const { return selectedItem_; }
    TouchListener* getTouchListener() const { return listener_; }

    // Lays the items out in a row / column centred on the menu's origin, `padding` apart.
    void alignItemsHorizontallyWithPadding(float padding);
    void alignItemsVerticallyWithPadding(float padding);

    void removeChild(Node* child, bool cleanup = true) override;
    const char* typeName() const override { return "Menu"; }
    void describeState(DumpFields& out) const override;

    Menu() = default;  // prefer create()

  private:
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled(Touch* touch);
    MenuItem* itemForTouch(const Touch* touch) const;
    bool visibleInTree() const;

    TouchListener* listener_ = nullptr;  // owned by the event dispatcher
    MenuItem* selectedItem_ = nullptr;
    bool enabled_ = true;
};

}  // namespace engine
