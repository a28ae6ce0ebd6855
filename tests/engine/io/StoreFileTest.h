// A key-value store's test fixture: a fresh folder for the store file, the log kept
// quiet and empty, and the parameter choosing background writes (true) or inline ones.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "tests/engine/TempDir.h"

namespace engine::test {

class StoreFileTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        Log::setEchoToStderr(false);
        Log::clear();
    }
    void TearDown() override { Log::setEchoToStderr(true); }

    KeyValueStore::Options options() const { return {.backgroundWrites = GetParam()}; }
    std::string storePath() const { return dir_.file(KeyValueStore::kFileName); }
    // The store file as it is on disk ("" when there is none).
    std::string fileText() const {
        std::string text, error;
        return FileUtils::readFile(storePath(), text, error) ? text : std::string();
    }
    // The entries the store file holds (none when it is missing or does not parse).
    ValueMap fileEntries() const {
        ValueMap entries;
        std::string error;
        return KeyValueStore::deserialize(fileText(), entries, error) ? entries : ValueMap();
    }
    static ValueMap entriesOf(const KeyValueStore& store) {
        auto entries = store.entries();
        return ValueMap(entries.begin(), entries.end());
    }

    TempDir dir_;
};

}  // namespace engine::test
