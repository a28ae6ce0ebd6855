// The store under the two things a phone does to a game without warning: it
// kills the process in the middle of a save, and it runs out of room. What a
// restart finds must be one complete save, and a save that cannot be made must
// cost the player nothing but that save.
#include "engine/io/KeyValueStore.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include <sys/mman.h>      // mmap: counters the writer child shares with the test
#include <sys/prctl.h>     // PR_SET_PDEATHSIG: no child outlives a crashed test
#include <sys/resource.h>  // setrlimit(RLIMIT_FSIZE): a disk that is full
#include <sys/wait.h>      // waitpid
#include <unistd.h>        // fork, pipe, _exit

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/FileUtils.h"
#include "engine/io/StoreWriter.h"
#include "tests/engine/io/StoreFileTest.h"

namespace engine {
namespace {

constexpr int kKeySetLimit = 13;  // the "k<i>" keys of a generation: 0 to 12 of them
constexpr int kKillsPerMode = 500;

// The whole content of save number n. Every value follows from n and the file's
// size and key set change with it, so a file that mixes two saves, or a save cut
// short, cannot pass for one.
ValueMap generation(int n) {
    ValueMap entries;
    entries.emplace("gen", Value(n));
    std::string text;
    for (int i = 0, count = (n * 37) % 1200 + 1; i < count; ++i) text += std::to_string(n) + ' ';
    entries.emplace("text", Value(std::move(text)));  // a few bytes to about 8 KB
    entries.emplace("ratio", Value(static_cast<float>(n) * 0.25f));
    entries.emplace("precise", Value(n / 7.0));
    entries.emplace("odd", Value(n % 2 == 1));
    // The game's kept results (ints in their ranges) ride along, so they survive a kill too.
    for (int level = 1; level <= 3; ++level) {
        entries.emplace("LevelStars" + std::to_string(level), Value(1 + (n + level) % 3));
        entries.emplace("LevelBestClock" + std::to_string(level), Value((n * 7 + level) % 1001));
    }
    for (int i = 0; i < n % kKeySetLimit; ++i) {
        entries.emplace("k" + std::to_string(i), Value(n + i));
    }
    return entries;
}

void put(KeyValueStore& store, const std::string& key, const Value& value) {
    switch (value.getType()) {
        case Value::Type::Bool:
            return store.setBool(key, value.asBool());
        case Value::Type::Int:
            return store.setInt(key, value.asInt());
        case Value::Type::Float:
            return store.setFloat(key, value.asFloat());
        case Value::Type::Double:
            return store.setDouble(key, value.asDouble());
        default:
            return store.setString(key, value.asString());
    }
}

// Makes the store hold save n, and nothing of any other.
void writeGeneration(KeyValueStore& store, int n) {
    for (const auto& [key, value] : generation(n)) put(store, key, value);
    for (int i = n % kKeySetLimit; i < kKeySetLimit; ++i) store.removeKey("k" + std::to_string(i));
}

// What the writer child tells the test, in memory both processes map.
struct Progress {
    std::atomic<int> ready;    // the store is open
    std::atomic<int> started;  // the newest save the child began
    std::atomic<int> durable;  // the newest save the store said is on disk
};

// A disk busy with someone else's writes: each fsync waits up to 40 ms, so the writer keeps
// the newest saves in its unsynced copy beside the file as well.
int slowSync(int fd) {
    static thread_local std::mt19937 rng(static_cast<std::uint32_t>(::getpid()));
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<int>(0, 40000)(rng)));
    return ::fsync(fd);
}

// The child: saves generation after generation until it is killed. Inline, every
// commitPending() is a whole write; with the writer thread most frames only hand
// the text over, and every fourth one waits the way suspend() does.
[[noreturn]] void runWriter(const std::string& path, bool background, bool slowDisk,
                            Progress* progress) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    KeyValueStore store(path, {.backgroundWrites = background},
                        slowDisk ? std::function<int(int)>(slowSync) : nullptr);
    int n = store.getInt("gen");
    progress->ready = 1;
    for (;;) {
        ++n;
        progress->started = n;
        writeGeneration(store, n);
        store.flush();
        if (background && n % 4 == 0) {
            if (store.commitAndWait()) progress->durable = n;
        } else {
            store.commitPending();
            if (!background && !store.lastWriteFailed()) progress->durable = n;
        }
    }
}

std::uint32_t crashSeed() {
    const char* env = std::getenv("SPOTDIFF_CRASH_SEED");  // to replay a failure
    return env && *env ? static_cast<std::uint32_t>(std::strtoul(env, nullptr, 10)) : 20240917u;
}

// Collects what a forked child finds, since its own test assertions die with it.
struct ChildChecks {
    std::string failures;
    void expect(bool ok, const std::string& what) {
        if (!ok) failures += what + "\n";
    }
};

int logLinesWith(const std::string& text) {
    int count = 0;
    for (const auto& line : Log::lines()) count += line.find(text) != std::string::npos;
    return count;
}

bool holdsGeneration(const std::string& fileText, int n) {
    ValueMap saved;
    std::string error;
    return KeyValueStore::deserialize(fileText, saved, error) && saved == generation(n);
}

class StoreCrashTest : public test::StoreFileTest {
  protected:
    // What a restart would find, read straight from the files so that the store's own
    // clean-up on opening cannot hide anything: n of the one complete save that the later
    // of the store file and its unsynced copy holds (0 when there is neither yet), after
    // checking that nothing else is in the folder but those two and left-over temporary
    // files.
    // fromLatest: the unsynced copy held it.
    ::testing::AssertionResult savedGeneration(int& n, bool& tmpLeft, bool& fromLatest) const {
        const std::string latest = StoreWriter::latestPath(KeyValueStore::kFileName);
        tmpLeft = false;
        for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
            std::string name = entry.path().filename();
            if (name.starts_with(AtomicFile::temporaryPrefix(KeyValueStore::kFileName)) ||
                name.starts_with(AtomicFile::temporaryPrefix(latest))) {
                tmpLeft = true;
            } else if (name != KeyValueStore::kFileName && name != latest) {
                return ::testing::AssertionFailure() << "stray file '" << name << "'";
            }
        }
        n = 0;
        fromLatest = false;
        ValueMap saved;
        std::uint64_t newest = 0;
        for (const std::string& path : {storePath(), StoreWriter::latestPath(storePath())}) {
            if (!std::filesystem::exists(path)) continue;
            std::string text, error;
            ValueMap entries;
            std::uint64_t save = 0;
            if (!FileUtils::readFile(path, text, error) ||
                !KeyValueStore::deserialize(text, entries, error, &save)) {
                return ::testing::AssertionFailure()
                       << "'" << path << "' does not parse: " << error << "\n"
                       << text;
            }
            if (save >= newest) {
                fromLatest = save > newest && path != storePath();
                newest = save;
                saved = std::move(entries);
            }
        }
        if (saved.empty()) return ::testing::AssertionSuccess();
        auto gen = saved.find("gen");
        if (gen == saved.end() || gen->second.getType() != Value::Type::Int) {
            return ::testing::AssertionFailure() << "no int 'gen' in the later file";
        }
        n = gen->second.asInt();
        if (n < 1 || saved != generation(n)) {
            return ::testing::AssertionFailure() << "not exactly save " << n;
        }
        return ::testing::AssertionSuccess();
    }

    // The child's part of the full-disk test; answers what went wrong ("" when nothing did).
    std::string playWhileTheDiskFills(const std::string& good) const {
        ChildChecks check;
        const std::string cannotSave = "KeyValueStore: cannot save '" + storePath() + "'";
        {
            KeyValueStore store(storePath(), options());
            check.expect(store.getInt("gen") == 1, "the good file did not load");

            rlimit room{};
            ::getrlimit(RLIMIT_FSIZE, &room);
            rlimit full = room;
            full.rlim_cur = 32;
            std::signal(SIGXFSZ, SIG_IGN);  // a failing write() instead of a dead process
            ::setrlimit(RLIMIT_FSIZE, &full);
            for (int n = 100; n < 160; ++n) {  // a second of frames, each one saving
                writeGeneration(store, n);
                store.flush();
                store.commitPending();
            }
            check.expect(!store.commitAndWait(), "commitAndWait() called a failed save done");
            check.expect(store.lastWriteFailed(), "lastWriteFailed() is false");
            auto entries = store.entries();
            check.expect(ValueMap(entries.begin(), entries.end()) == generation(159),
                         "the game does not read back the values it set");
            check.expect(fileText() == good, "the last good file changed");
            check.expect(AtomicFile::temporaryLeftovers(storePath()).empty(),
                         "a temporary file was left behind");
            check.expect(Log::lines().size() == 1 && logLinesWith(cannotSave) == 1,
                         "not exactly one line naming the file");

            ::setrlimit(RLIMIT_FSIZE, &room);
            store.flush();
            store.commitPending();
            check.expect(store.commitAndWait(), "the save failed once there was room");
            check.expect(holdsGeneration(fileText(), 159), "the save after the failure is wrong");

            ::setrlimit(RLIMIT_FSIZE, &full);
            for (int n = 160; n < 200; ++n) {
                writeGeneration(store, n);
                store.flush();
                store.commitPending();
            }
            check.expect(!store.commitAndWait(), "a write into a full disk was reported done");
            check.expect(logLinesWith(cannotSave) == 2, "the second failure was not told once");
        }  // the destructor's last try fails as well, and must not tell it again
        check.expect(logLinesWith(cannotSave) == 2, "closing the store logged the failure again");
        check.expect(holdsGeneration(fileText(), 159), "the last good file changed");
        if (!check.failures.empty()) {
            for (const auto& line : Log::lines()) check.failures += "  log: " + line + "\n";
        }
        return check.failures;
    }

    // The folder stays across kills, as a player's does across crashes: each child
    // opens what the one before left (a stale temporary file included) and goes on
    // from its n. So n must never go backwards, and never fall below the newest save
    // the store reported as on disk.
    void killRepeatedly(bool background, bool slowDisk, int kills, int minWindowUs);
};

void StoreCrashTest::killRepeatedly(bool background, bool slowDisk, int kills, int minWindowUs) {
    const std::uint32_t seed = crashSeed() + (background ? 1 : 0) + (slowDisk ? 2 : 0);
    std::printf("[ seed     ] SPOTDIFF_CRASH_SEED=%u (this mode uses %u)\n", crashSeed(), seed);
    std::mt19937 rng(seed);
    // The kills spread over twice the time the writer takes from opening the store to its first
    // save the store confirms on disk (and at least the mode's minimum): about half of them land
    // after a save reached the disk, on a desktop as on a slow phone or under an emulator, where
    // a fixed few milliseconds may not see even one. The first writer measures it and is then
    // killed and checked like every other.
    int windowUs = minWindowUs;

    void* shared = ::mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE,
                          MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    auto* progress = new (shared) Progress{};

    const auto begin = std::chrono::steady_clock::now();
    int previous = 0, killedMidWrite = 0, foundInLatest = 0;
    for (int kill = 0; kill < kills; ++kill) {
        const int delay = kill == 0 ? 0 : std::uniform_int_distribution<int>(0, windowUs)(rng);
        SCOPED_TRACE("kill " + std::to_string(kill) + ", " + std::to_string(delay) + " us");
        progress->ready = 0;
        progress->started = 0;
        progress->durable = 0;
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) runWriter(storePath(), background, slowDisk, progress);

        // Time the kill from the moment the store is open, so it lands among the saves.
        int status = 0;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!progress->ready) {
            ASSERT_EQ(::waitpid(child, &status, WNOHANG), 0) << "the writer ended by itself";
            ASSERT_LT(std::chrono::steady_clock::now(), giveUp)
                << "the writer never opened the store";
            std::this_thread::sleep_for(std::chrono::microseconds(20));
        }
        if (kill == 0) {
            const auto opened = std::chrono::steady_clock::now();
            while (progress->durable == 0) {
                ASSERT_EQ(::waitpid(child, &status, WNOHANG), 0) << "the writer ended by itself";
                ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the writer stalled";
                std::this_thread::sleep_for(std::chrono::microseconds(20));
            }
            const auto took = std::chrono::duration_cast<std::chrono::microseconds>(
                std::chrono::steady_clock::now() - opened);
            windowUs = std::max(windowUs, 2 * int(took.count()));
            std::printf("[ window   ] kills up to %d us after the store opens\n", windowUs);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        ::kill(child, SIGKILL);
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        int n = 0;
        bool tmpLeft = false, fromLatest = false;
        ASSERT_TRUE(savedGeneration(n, tmpLeft, fromLatest));
        killedMidWrite += tmpLeft;
        foundInLatest += fromLatest;
        ASSERT_GE(n, previous) << "a save went backwards";
        ASSERT_GE(n, progress->durable.load()) << "a save the store confirmed was lost";
        ASSERT_LE(n, std::max(progress->started.load(), previous));
        previous = n;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    std::printf(
        "[ kills    ] %d kills in %.2f s, %d of them mid-write, %d found in the "
        "unsynced copy, last save %d\n",
        kills, seconds, killedMidWrite, foundInLatest, previous);
    ::munmap(shared, sizeof(Progress));

    EXPECT_GT(previous, 0) << "no save ever reached the disk; the kills came too early";
    EXPECT_GT(killedMidWrite, 0) << "no kill landed inside a write";
    if (slowDisk) {
        EXPECT_GT(foundInLatest, 0) << "no restart needed the unsynced copy";
    }
    // Opening cleans up after the last kill and finds exactly that save.
    {
        KeyValueStore store(storePath(), {.backgroundWrites = background});
        EXPECT_EQ(store.getInt("gen"), previous);
        EXPECT_EQ(store.entries().size(), generation(previous).size());
    }
    EXPECT_TRUE(AtomicFile::temporaryLeftovers(storePath()).empty());
    EXPECT_TRUE(AtomicFile::temporaryLeftovers(StoreWriter::latestPath(storePath())).empty());
    EXPECT_TRUE(Log::lines().empty()) << Log::lines()[0];
}

TEST_P(StoreCrashTest, KilledWriterAlwaysLeavesOneCompleteSave) {
    killRepeatedly(GetParam(), false, kKillsPerMode, 3000);
}

// The same with the disk holding each fsync up to 40 ms: the kills, spread over a tenth of a
// second, land while saves sit only in the unsynced copy, while it is replaced and while the
// file catches up with it; a restart must still find exactly one whole save, never an older one.
TEST_F(StoreCrashTest, KilledWriterOnASlowDiskAlwaysLeavesOneCompleteSave) {
    killRepeatedly(true, true, 100, 120000);
}

// The disk fills up while the game runs: a file-size limit shorter than the XML
// header makes every write of the store file fail with EFBIG part way through,
// the way a full disk fails it, even for root. The limit is the process's, so it
// is set in a child. The game's calls go on returning, its values stay in memory,
// one line says the save failed, the last good file stays - and once there is
// room again the next flush saves, and a later failure is told again, once.
TEST_P(StoreCrashTest, FullDiskCostsOnlyTheSaveAndIsLoggedOnce) {
    {
        KeyValueStore store(storePath(), options());
        writeGeneration(store, 1);
        ASSERT_TRUE(store.commitAndWait());
    }
    const std::string good = fileText();
    ASSERT_TRUE(holdsGeneration(good, 1));

    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        std::string failures = playWhileTheDiskFills(good);
        ssize_t unused = ::write(fds[1], failures.data(), failures.size());
        (void)unused;
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string report;
    char buf[4096];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) report.append(buf, n);
    ::close(fds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_TRUE(report.empty()) << report;
    // What the player restarts with: the save made while there was room.
    EXPECT_TRUE(holdsGeneration(fileText(), 159)) << fileText();
}

INSTANTIATE_TEST_SUITE_P(Modes, StoreCrashTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Background" : "Inline"; });

}  // namespace
}  // namespace engine
