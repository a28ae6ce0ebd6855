// A fresh folder under /tmp for one test, removed with everything in it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace engine::test {

class TempDir {
  public:
    TempDir() {
        char pattern[] = "/tmp/spotdiff-test-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        // Without a folder of its own a test would write, and then remove, whatever it was given.
        if (!made) {
            std::perror("mkdtemp");
            std::abort();
        }
        path_ = made;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    std::string write(const std::string& name, const std::string& text) const {
        std::string full = file(name);
        std::filesystem::create_directories(std::filesystem::path(full).parent_path());
        std::ofstream(full, std::ios::binary) << text;
        return full;
    }

  private:
    std::string path_;
};

}  // namespace engine::test
