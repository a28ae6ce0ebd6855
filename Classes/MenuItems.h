// Image-item helpers the screens and popups share: an item built from one
// picture, and a new picture for an item. Engine thread only.
#pragma once

#include <string>

#include "engine/scene/MenuItem.h"  // MenuItem::Callback

namespace engine {
class MenuItemImage;
}  // namespace engine

// An item showing `file` both normally and pressed, with `callback` (null: no action), no
// disabled picture; autoreleased. Made from sprites, so a missing picture gives an empty
// (invisible, untappable) item instead of none at all.
engine::MenuItemImage* imageItem(const std::string& file, engine::MenuItem::Callback callback);
// Replaces the item's normal and selected pictures with new sprites of `file`; its disabled
// picture stays. Nothing when `item` is null.
void showPicture(engine::MenuItemImage* item, const std::string& file);
