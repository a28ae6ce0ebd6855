// A button inside a Menu: anchored at its centre, with a callback that runs
// when a touch that began on it also ends on it. Disabled items are skipped.
#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace engine {

class MenuItem : public Node {
  public:
    // Receives the item itself.
    using Callback = std::function<void(Ref*)>;

    static MenuItem* create(Callback callback = nullptr);  // autoreleased
    bool initWithCallback(Callback callback);

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }

    // Highlight on and off while a touch is on the item.
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    // Runs the callback (if enabled); the item is kept alive during the call.
    virtual void activate();
    // The item's touch area in its own space: its content rectangle.
    Rect rect() const { return {0, 0, getContentSize().width, getContentSize().height}; }

    const char* typeName() const override { return "MenuItem"; }
    void describeFields(DumpFields& out) const override;
    void describeState(DumpFields& out) const override;

    MenuItem() = default;  // prefer create()

  private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace engine
