#include "engine/scene/MenuItem.h"

#include "engine/base/RefPtr.h"

namespace engine {

MenuItem* MenuItem::create(Callback callback) {
    auto* item = new MenuItem();
    item->initWithCallback(std::move(callback));
    return autoreleased(item);
}

bool MenuItem::initWithCallback(Callback callback) {
    setAnchorPoint({0.5f, 0.5f});
    callback_ = std::move(callback);
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    RefPtr<MenuItem> keep(this);    // the callback may remove the item or replace the scene
    Callback callback = callback_;  // and may set a new callback meanwhile
    callback(this);
}

void MenuItem::describeFields(DumpFields& out) const {
    Node::describeFields(out);
    out.emplace_back("enabled", enabled_);
}

void MenuItem::describeState(DumpFields& out) const {
    Node::describeState(out);
    out.emplace_back("selected", selected_);
}

}  // namespace engine
