// A menu item shown by one of three child pictures: the normal one, the
// selected one while pressed, the disabled one while disabled (each falls back
// to the normal picture when absent). Its content size is the normal picture's.
#pragma once

#include <string>

#include "engine/scene/MenuItem.h"

namespace engine {

class MenuItemImage : public MenuItem {
  public:
    // Makes a picture node from a file name (null if it cannot); the running engine's media
    // loaders make sprites.
    using ImageLoader = std::function<Node*(const std::string& file)>;
    static void setImageLoader(ImageLoader loader);
    static const ImageLoader& getImageLoader();

    // Any of the pictures may be null (except the normal one for a visible item); autoreleased.
    static MenuItemImage* create(Node* normal, Node* selected, Node* disabled,
                                 Callback callback = nullptr);
    // Pictures by file name through the image loader; empty names mean "none". Null (and one
    // log line naming the file) when the normal picture cannot be made.
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile = {}, Callback callback = nullptr);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 Callback callback);
    bool initWithNodes(Node* normal, Node* selected, Node* disabled, Callback callback);

    // Replace a picture (the old one is removed); the normal one also sets the content size.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selected_; }
    Node* getDisabledImage() const { return disabled_; }
    // File names the pictures came from, for the dump ("" when made from nodes).
    void setImageFiles(std::string normal, std::string selected, std::string disabled);
    const std::string& getNormalFile() const { return normalFile_; }
    const std::string& getSelectedFile() const { return selectedFile_; }
    const std::string& getDisabledFile() const { return disabledFile_; }

    void setEnabled(bool enabled) override;
    void selected() override;
    void unselected() override;
    const char* typeName() const override { return "MenuItemImage"; }
    void describeFields(DumpFields& out) const override;
    void describeState(DumpFields& out) const override;

    MenuItemImage() = default;  // prefer create()

  private:
    void replaceImage(Node*& slot, Node* image);
    void updateImagesVisibility();

    Node* normal_ = nullptr;  // children; owned through the tree
    Node* selected_ = nullptr;
    Node* disabled_ = nullptr;
    std::string normalFile_, selectedFile_, disabledFile_;
};

}  // namespace engine
