/*
 * Shows a button through up to three child pictures and keeps the one that fits its state visible.
 * The file-name factories turn names into nodes with the running engine's loader and pass them to
 * the node factory, which runs initWithNodes(). Changes of picture go through replaceImage(), and
 * these and changes of state both end in updateImagesVisibility(), which chooses from the flags
 * kept by MenuItem.
 */
#include "engine/scene/MenuItemImage.h"

#include "engine/base/Log.h"
#include "engine/base/ReportedOnce.h"
#include "engine/scene/Media.h"

namespace engine {
namespace {

// Looked up at each call, so a loader that is set belongs to the engine running at that moment.
MenuItemImage::ImageLoader& loader() {
    return MediaLoaders::current().menuImages;
}

}  // namespace

void MenuItemImage::setImageLoader(ImageLoader l) {
    loader() = std::move(l);
}

const MenuItemImage::ImageLoader& MenuItemImage::getImageLoader() {
    return loader();
}

MenuItemImage* MenuItemImage::create(Node* normal, Node* selected, Node* disabled,
                                     Callback callback) {
    auto* item = new MenuItemImage();
    if (!item->initWithNodes(normal, selected, disabled, std::move(callback))) {
        delete item;
        return nullptr;
    }
    return autoreleased(item);
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     Callback callback) {
    return create(normalFile, selectedFile, std::string(), std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Callback callback) {
    // Calling an empty std::function throws, so this case ends in a log line and null instead.
    if (!loader()) {
        Log::format("MenuItemImage: no image loader installed; cannot load \"%s\"",
                    normalFile.c_str());
        return nullptr;
    }
    auto load = [](const std::string& file) -> Node* {
        if (file.empty()) return nullptr;
        Node* n = loader()(file);
        // Screens rebuild their buttons often; a missing picture is told once.
        if (!n && ReportedOnce::first("MenuItemImage picture: " + file))
            Log::format("MenuItemImage: cannot load picture \"%s\"", file.c_str());
        return n;
    };
    Node* normal = load(normalFile);
    // Without a normal picture there is no item; a missing selected or disabled one just leaves
    // its slot null, and the normal picture stands in.
    if (!normal) return nullptr;
    MenuItemImage* item =
        create(normal, load(selectedFile), load(disabledFile), std::move(callback));
    if (item) item->setImageFiles(normalFile, selectedFile, disabledFile);
    return item;
}

bool MenuItemImage::initWithNodes(Node* normal, Node* selected, Node* disabled, Callback callback) {
    if (!initWithCallback(std::move(callback))) return false;
    // A dimmed menu must dim the pictures, which are what the player sees.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    setNormalImage(normal);
    // One node given for two slots is refused at the second, because the first has already made it
    // a child.
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemImage::replaceImage(Node*& slot, Node* image) {
    // The same picture must stop here: it already has this item as its parent, so the next check
    // would refuse it and it would be removed.
    if (slot == image) return;
    if (image && image->getParent()) {
        Log::write(
            "MenuItemImage: a picture can serve one slot of one item only; make another sprite "
            "for this slot",
            "engine");
        // The old picture is still removed below, so a refused call leaves the slot empty, not
        // unchanged.
        image = nullptr;
    }
    if (image) {
        // Pictures fill the item from its origin, whatever anchor the picture came with.
        image->setAnchorPoint({0, 0});
        image->setPosition(0, 0);
        addChild(image);
    }
    if (slot) removeChild(slot, true);
    slot = image;
    updateImagesVisibility();
}

void MenuItemImage::setNormalImage(Node* image) {
    replaceImage(normal_, image);
    // Read even when the picture is unchanged, so passing it again picks up a new size. With no
    // normal picture the item keeps its last size.
    if (normal_) setContentSize(normal_->getContentSize());
}

void MenuItemImage::setSelectedImage(Node* image) {
    replaceImage(selected_, image);
}

void MenuItemImage::setDisabledImage(Node* image) {
    replaceImage(disabled_, image);
}

void MenuItemImage::setImageFiles(std::string normal, std::string selected, std::string disabled) {
    normalFile_ = std::move(normal);
    selectedFile_ = std::move(selected);
    disabledFile_ = std::move(disabled);
}

void MenuItemImage::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemImage::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemImage::updateImagesVisibility() {
    Node* shown = normal_;
    // Disabled wins over pressed: an item disabled during a press shows its disabled picture, or
    // the normal one if it has none, while isSelected() is still true.
    if (!isEnabled() && disabled_) {
        shown = disabled_;
    } else if (isEnabled() && isSelected() && selected_) {
        shown = selected_;
    }
    for (Node* n : {normal_, selected_, disabled_}) {
        if (n) n->setVisible(n == shown);
    }
}

void MenuItemImage::describeFields(DumpFields& out) const {
    // The picture first, then the item's own fields, as dumps have always listed them.
    out.emplace_back("file", normalFile_);
    MenuItem::describeFields(out);
}

void MenuItemImage::describeState(DumpFields& out) const {
    MenuItem::describeState(out);
    if (!selectedFile_.empty()) out.emplace_back("selectedImage", selectedFile_);
    if (!disabledFile_.empty()) out.emplace_back("disabledImage", disabledFile_);
}

}  // namespace engine
