// How the store's writer meets the disk and the folder: a few writes a second while
// values change every frame, a disk stuck behind someone else's writes, a second copy
// of the game on the same folder, and the folder taken away under the running game.
#include "engine/io/StoreWriter.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <sys/mman.h>   // mmap: what the child tells the test
#include <sys/prctl.h>  // PR_SET_PDEATHSIG: no child outlives a crashed test
#include <sys/wait.h>   // waitpid
#include <unistd.h>     // fork, fsync

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/KeyValueStore.h"
#include "tests/engine/io/StoreFileTest.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// A disk that can be made to hold every fsync until it is let go, the way a disk busy
// with another program's writes holds ours for seconds.
class StuckDisk {
  public:
    int sync(int fd) {
        std::unique_lock lock(mutex_);
        ++waiting_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return !stuck_; });
        --waiting_;
        return ::fsync(fd);
    }
    void stick() {
        std::lock_guard lock(mutex_);
        stuck_ = true;
    }
    void release() {
        std::lock_guard lock(mutex_);
        stuck_ = false;
        changed_.notify_all();
    }
    // Until a write waits on the stuck disk.
    void awaitWriter() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return waiting_ > 0; });
    }
    // A store on this disk: background writes, every fsync through sync().
    std::unique_ptr<KeyValueStore> open(const std::string& path) {
        return std::make_unique<KeyValueStore>(path, KeyValueStore::Options{true},
                                               [this](int fd) { return sync(fd); });
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool stuck_ = false;
    int waiting_ = 0;
};

int logLinesWith(const std::string& text) {
    int count = 0;
    for (const auto& line : Log::lines()) count += line.find(text) != std::string::npos;
    return count;
}

// Waits, for as long as a loaded machine may need, until done() holds.
template <typename Done>
bool eventually(Done done) {
    for (auto giveUp = std::chrono::steady_clock::now() + 20s;
         std::chrono::steady_clock::now() < giveUp; std::this_thread::sleep_for(5ms)) {
        if (done()) return true;
    }
    return done();
}

class StoreWriterTest : public test::StoreFileTest {};

// A value that changes every frame reaches the disk a few times a second, not every frame,
// and reaches it without a pause or exit to push it: a flush means "on disk soon".
TEST_P(StoreWriterTest, ChangesEveryFrameAreWrittenAFewTimesASecond) {
    KeyValueStore store(storePath(), options());
    const auto start = std::chrono::steady_clock::now();
    constexpr int kFrames = 60;
    for (int frame = 1; frame <= kFrames; ++frame) {
        store.setInt("Power1", frame);
        store.flush();
        store.commitPending();
        std::this_thread::sleep_for(16ms);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto writes = store.writesCompleted();
    if (GetParam()) {
        // One write at the first change, then one each interval at most.
        const double interval = std::chrono::duration<double>(StoreWriter::kWriteInterval).count();
        EXPECT_LE(writes, 1 + seconds / interval + 1) << seconds << " s";
        EXPECT_TRUE(eventually([&] { return fileEntries()["Power1"].asInt() == kFrames; }));
    } else {
        EXPECT_EQ(writes, static_cast<std::uint64_t>(kFrames));  // inline: every commit
    }
    EXPECT_GE(writes, 2u);
}

// The disk holds the store's fsync; the game goes on changing values. What a kill leaves
// must still follow the game, not wait for the stuck write: the child plays frames on a
// stuck disk and is killed once a restart would find its last frame.
TEST_F(StoreWriterTest, AKillWhileTheDiskIsStuckLosesOnlyTheNewestFrames) {
    {
        KeyValueStore store(storePath(), {});
        store.setInt("gen", 1);
        ASSERT_TRUE(store.commitAndWait());
    }
    auto* committed = static_cast<std::atomic<int>*>(::mmap(nullptr, sizeof(std::atomic<int>),
                                                            PROT_READ | PROT_WRITE,
                                                            MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(committed, MAP_FAILED);
    new (committed) std::atomic<int>(0);
    constexpr int kLastFrame = 40;
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        StuckDisk disk;
        disk.stick();
        auto store = disk.open(storePath());
        for (int frame = 2; frame <= kLastFrame; ++frame) {
            store->setInt("gen", frame);
            store->flush();
            store->commitPending();
            committed->store(frame);
            std::this_thread::sleep_for(16ms);
        }
        for (;;) ::pause();  // until killed, with the first write still stuck
    }
    // A copy opened beside the running child is read-only, and reads what a restart would.
    auto restartFinds = [&] { return KeyValueStore(storePath(), {}).getInt("gen"); };
    const bool caughtUp =
        eventually([&] { return *committed == kLastFrame && restartFinds() == kLastFrame; });
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::munmap(committed, sizeof(std::atomic<int>));
    EXPECT_TRUE(caughtUp) << "a restart finds frame " << restartFinds();

    Log::clear();
    KeyValueStore restarted(storePath(), {});
    EXPECT_EQ(restarted.getInt("gen"), kLastFrame);
    EXPECT_FALSE(restarted.readOnly());
    EXPECT_TRUE(Log::lines().empty()) << Log::lines()[0];
    // The synced file catches up, and the unsynced copy goes.
    EXPECT_TRUE(restarted.commitAndWait());
    EXPECT_EQ(fileEntries()["gen"].asInt(), kLastFrame);
    EXPECT_FALSE(std::filesystem::exists(StoreWriter::latestPath(storePath())));
    EXPECT_TRUE(AtomicFile::temporaryLeftovers(storePath()).empty());
}

// A second copy of the game on the same folder, while the first is in the middle of a save:
// it says so once, reads, saves nothing, and leaves the first copy's temporary file alone,
// so the first copy's save goes through. Once the first copy is gone the folder is free.
TEST_F(StoreWriterTest, ASecondCopyOnTheFolderIsReadOnlyAndLeavesTheFirstCopysSave) {
    StuckDisk disk;
    {
        auto first = disk.open(storePath());
        first->setInt("Power1", 1);
        ASSERT_TRUE(first->commitAndWait());
        disk.stick();
        first->setInt("Power1", 2);
        first->flush();
        first->commitPending();
        disk.awaitWriter();  // its temporary file is written and waits for the disk
        ASSERT_FALSE(AtomicFile::temporaryLeftovers(storePath()).empty());
        {
            KeyValueStore second(storePath(), {});
            EXPECT_TRUE(second.readOnly());
            EXPECT_GE(second.getInt("Power1"), 1);
            EXPECT_EQ(logLinesWith("another running copy of the game holds"), 1);
            second.setInt("Power1", 99);
            second.flush();
            second.commitPending();
            EXPECT_FALSE(second.commitAndWait());
            EXPECT_EQ(second.writesCompleted(), 0u);
        }
        disk.release();
        EXPECT_TRUE(first->commitAndWait());
        EXPECT_EQ(fileEntries()["Power1"].asInt(), 2);
        EXPECT_FALSE(first->lastWriteFailed());
    }
    EXPECT_EQ(Log::lines().size(), 1u) << Log::lines().back();
    KeyValueStore third(storePath(), {});
    EXPECT_FALSE(third.readOnly());
    EXPECT_EQ(third.getInt("Power1"), 2);
    third.setInt("Power1", 3);
    EXPECT_TRUE(third.commitAndWait());
    EXPECT_EQ(fileEntries()["Power1"].asInt(), 3);
}

// The writable folder is removed while the game runs (a cleaner, the player): the next save
// makes it again, says so in one line, and holds the new folder against a second copy.
TEST_P(StoreWriterTest, AFolderRemovedWhileRunningIsMadeAgainAtTheNextSave) {
    const std::string folder = dir_.file("writable");
    const std::string path = folder + "/" + KeyValueStore::kFileName;
    std::filesystem::create_directory(folder);
    KeyValueStore store(path, options());
    store.setInt("Power1", 1);
    ASSERT_TRUE(store.commitAndWait());
    for (int round = 2; round <= 3; ++round) {
        SCOPED_TRACE(round);
        std::filesystem::remove_all(folder);
        Log::clear();
        store.setInt("Power1", round);
        store.flush();
        store.commitPending();
        EXPECT_TRUE(store.commitAndWait());
        EXPECT_FALSE(store.lastWriteFailed());
        EXPECT_EQ(KeyValueStore(path, options()).getInt("Power1"), round);
        ASSERT_EQ(logLinesWith("was removed while the game ran; made it again"), 1);
        EXPECT_EQ(logLinesWith("another running copy"), 1);  // the copy just opened to read
        EXPECT_EQ(Log::lines().size(), 2u) << Log::lines()[0];
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, StoreWriterTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Background" : "Inline"; });

}  // namespace
}  // namespace engine
