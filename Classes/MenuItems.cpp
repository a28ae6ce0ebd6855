/*
 * Builds image menu items from plain sprites and replaces their pictures, recording the file names
 * on the item each time; sprites and names must change together, or the names would no longer
 * match what is shown.
 */
#include "Classes/MenuItems.h"

#include <utility>

#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"

engine::MenuItemImage* imageItem(const std::string& file, engine::MenuItem::Callback callback) {
    auto* item = engine::MenuItemImage::create(
        engine::Sprite::create(file), engine::Sprite::create(file), nullptr, std::move(callback));
    item->setImageFiles(file, file, "");
    return item;
}

void showPicture(engine::MenuItemImage* item, const std::string& file) {
    if (!item) return;
    item->setNormalImage(engine::Sprite::create(file));
    item->setSelectedImage(engine::Sprite::create(file));
    item->setImageFiles(file, file, item->getDisabledFile());
}
