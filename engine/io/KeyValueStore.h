// The persistent key-value store: typed values by text key that survive
// restarts. Lives in one file in the writable folder ("UserDefault.xml"; the
// format is described in docs/data.md).
//
// Writes are coalesced: set* changes memory, flush() asks for the content to
// reach the disk, and commitPending() - called by the engine at the end of every
// frame - hands the frame's changes to the writer, which writes a few times a second
// at most (StoreWriter) and only when something changed; commitAndWait() writes at
// once (pause, exit). Every write replaces the file atomically (temporary file,
// fsync, rename, fsync of the folder), so a crash or kill at any moment leaves either
// the old or the new complete file. By default the disk work, and turning the entries
// into text, run on the writer's threads, which keep their own copy of the entries and
// take only what changed, so a frame pays for its own changes whatever the store holds.
//
// Any thread may call it (the host writes a few keys from its own thread).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Value.h"

namespace engine {

class StoreWriter;

struct KeyValueStoreOptions {
    // Disk work on the writer's threads (true) or inside commitPending (false).
    bool backgroundWrites = true;
};

class KeyValueStore {
  public:
    using Options = KeyValueStoreOptions;

    // File name of the shared store inside the writable folder.
    static constexpr const char* kFileName = "UserDefault.xml";

    // The running engine's store (engine::Engine opens it at its start, at the setup's path
    // or FileUtils' writable path + kFileName, and closes it last). A reference is good for
    // as long as that engine lives.
    static KeyValueStore& shared();
    // The engine's hooks for the running engine's store; they do nothing between engines.
    // endFrame() is commitPending() (the Director calls it at the end of every frame);
    // suspend() is commitAndWait() (the app goes to the background, and at exit).
    static void endFrame();
    static void suspend();

    // Opens (or starts) the store kept in the file at filePath. A missing file is
    // an empty store; an unreadable or corrupt one (or anything that is not a regular
    // file, or is larger than 16 MB) is renamed to filePath +
    // ".corrupt" (".corrupt.1", ... when taken), one log line says so, and the
    // store starts empty.
    // syncFile, when set, stands in for fsync of each written file (tests make the disk
    // slow or stuck with it).
    explicit KeyValueStore(std::string filePath, Options options = {},
                           std::function<int(int fd)> syncFile = {});
    // Writes whatever changed (flushed or not) and waits for the disk.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Typed reads: the stored value converted to the type asked (an entry stored
    // as another type converts like Value does), or def when the key is missing.
    bool getBool(std::string_view key, bool def = false) const;
    int getInt(std::string_view key, int def = 0) const;
    float getFloat(std::string_view key, float def = 0.0f) const;
    double getDouble(std::string_view key, double def = 0.0) const;
    std::string getString(std::string_view key, std::string_view def = {}) const;
    bool hasKey(std::string_view key) const;

    // Typed writes; the entry takes the type of the setter.
    void setBool(std::string_view key, bool value);
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setDouble(std::string_view key, double value);
    void setString(std::string_view key, std::string_view value);
    void removeKey(std::string_view key);

    // Asks for the current content to reach the disk: in the background, within
    // kSaveBound of the next commitPending().
    void flush();
    // End-of-frame hook: when flush() was called and the content differs from the last
    // write, hands the frame's changes to the writer, which writes at most once every
    // StoreWriter::kWriteInterval (inline: writes at once). Cheap enough for every frame.
    void commitPending();
    // Write now: for going to the background and for exit. Writes every change, flushed
    // or not, at once, then waits until the file is on disk. True when the file on disk
    // holds the current content.
    [[nodiscard]] bool commitAndWait();
    // The most a kill loses of what was flushed: a change is in a file that a restart
    // reads at most this long after the commit that carried it, a busy disk included
    // (docs/data.md).
    static constexpr int kSaveBoundMs = 250;

    // Every entry with its typed value (Bool, Int, Float, Double or String), in key order.
    std::vector<std::pair<std::string, Value>> entries() const;

    const std::string& filePath() const { return path_; }
    // Files written successfully so far by this instance (tests, benchmarks).
    std::uint64_t writesCompleted() const;
    // Whether the most recent finished write failed (the last good file stays).
    bool lastWriteFailed() const;
    // Another running copy of the game holds the folder: this one saves nothing.
    bool readOnly() const;

    // The file's text for a set of entries, and back; the store's file format. `save`
    // numbers the saves, so that a restart can tell the later of two files (0: none).
    static std::string serialize(const ValueMap& entries, std::uint64_t save = 0);
    // False, with a short reason in error, when text is not a valid store file.
    [[nodiscard]] static bool deserialize(std::string_view text, ValueMap& out, std::string& error,
                                          std::uint64_t* save = nullptr);

  private:
    void load();
    // The entries and save number of the file at path; false when it is not a store file.
    [[nodiscard]] bool loadFile(const std::string& path, ValueMap& entries, std::uint64_t& save,
                                std::string& error) const;
    void set(std::string_view key, Value value);
    // The writer's side: takes the changes made so far and returns the file text for them
    // with its generation.
    std::pair<std::uint64_t, std::string> writeText();

    std::string path_;
    Options options_;
    struct State;
    std::unique_ptr<State> state_;
    std::unique_ptr<StoreWriter> writer_;
};

}  // namespace engine
