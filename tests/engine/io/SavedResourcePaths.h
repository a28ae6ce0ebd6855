// Keeps FileUtils' default resource root and search paths as a test found them: saved when
// this is made (which also clears the search paths for the test), put back when it goes.
#pragma once

#include <string>
#include <vector>

#include "engine/io/FileUtils.h"

namespace engine::test {

class SavedResourcePaths {
  public:
    SavedResourcePaths()
        : root_(FileUtils::getInstance().getDefaultResourceRoot()),
          paths_(FileUtils::getInstance().getSearchPaths()) {
        FileUtils::getInstance().setSearchPaths({});
    }
    ~SavedResourcePaths() {
        FileUtils::getInstance().setDefaultResourceRoot(root_);
        FileUtils::getInstance().setSearchPaths(paths_);
    }
    SavedResourcePaths(const SavedResourcePaths&) = delete;
    SavedResourcePaths& operator=(const SavedResourcePaths&) = delete;

  private:
    std::string root_;
    std::vector<std::string> paths_;
};

}  // namespace engine::test
