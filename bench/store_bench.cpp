// Cost per frame of the key-value store under the game's heaviest load: the HUD's
// power top-up writes six counts and flushes after each, every frame, and the
// engine commits at the end of the frame. SQLite committing the same six values
// in one transaction per frame is the peer, twice: with its default journal (an
// fsync on the frame's thread) and in WAL mode with synchronous=NORMAL (no fsync at
// commit: the fair peer of a store whose disk work is off the frame's thread).
//
// Wall-clock time per frame is reported (UseRealTime), since waiting for the disk
// is what a frame would feel. BM_Store_Keys_60fps/N repeats the paced load on a store
// of N keys (the game's has 16), to show the frame's cost does not grow with the store.
// The paced store benchmarks also count the file writes per second while values change,
// and the store threads' wake-ups per second (context switches) meanwhile and once idle.
//
// BM_Store_KillLoss/<load> kills a child that plays paced frames at random moments and
// says how old the oldest change a restart did not find was; with load 1 four other
// processes write to the same disk in a loop, 64 MB and an fsync at a time (what
// `dd conv=fsync` does), as a phone's other apps and a busy desktop do.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>      // open
#include <sys/mman.h>   // mmap: what the killed child tells the benchmark
#include <sys/prctl.h>  // PR_SET_PDEATHSIG
#include <sys/wait.h>   // waitpid
#include <unistd.h>     // fork, write, fsync

#include "engine/io/KeyValueStore.h"
#include "engine/io/StoreWriter.h"
#include "tests/engine/TempDir.h"

namespace {

const char* const kPowerKeys[] = {"Power1", "Power2", "Power3", "Power4", "Power5", "Power6"};

// The other keys a real store holds beside the powers, so the file is realistic.
void fillSettings(engine::KeyValueStore& store) {
    store.setBool("IsLocalAppLanguage", true);
    store.setInt("MyMultiLanguageID", 19);
    store.setFloat("Scale_Ratio", 1.0f);
    store.setBool("Ad_Gravity_Bottom", true);
    store.setBool("isSmallAdLoaded", false);
    store.setBool("isObbLoaded", true);
    store.setBool("isAdColonyAdAvailable", false);
    store.setBool("isAppFirstTimeLaunched", true);
    store.setInt("CoinValue", 0);
    store.setInt("sound_UI", 1);
    if (!store.commitAndWait()) std::fputs("store_bench: the store's first save failed\n", stderr);
}

void runStore(benchmark::State& state, bool background, bool changing) {
    engine::test::TempDir dir;
    engine::KeyValueStore store(dir.file(engine::KeyValueStore::kFileName),
                                {.backgroundWrites = background});
    fillSettings(store);
    const std::uint64_t writesBefore = store.writesCompleted();
    int frame = 0;
    for (auto _ : state) {
        int amount = changing ? frame : 5;
        for (const char* key : kPowerKeys) {
            store.setInt(key, amount);
            store.flush();
        }
        store.commitPending();
        ++frame;
    }
    if (!store.commitAndWait()) state.SkipWithError("the store could not write its file");
    state.counters["disk_writes_per_frame"] =
        static_cast<double>(store.writesCompleted() - writesBefore) / frame;
}

// The game's setting: the disk work runs on the store's writer thread.
void BM_Store_BackgroundWrites(benchmark::State& state) {
    runStore(state, true, true);
}
// The same load with every write, fsyncs included, on the frame's own thread.
void BM_Store_InlineWrites(benchmark::State& state) {
    runStore(state, false, true);
}
// The top-up at its cap: the same six values every frame, so nothing is written.
void BM_Store_UnchangedValues(benchmark::State& state) {
    runStore(state, true, false);
}

// Context switches of the store's threads so far: each is a wake-up (or a pre-emption).
long storeThreadSwitches() {
    long total = 0;
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        if (!name.starts_with("store-")) continue;
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);) {
            if (line.find("ctxt_switches:") != std::string::npos)
                total += std::stol(line.substr(line.find(':') + 1));
        }
    }
    return total;
}

// Paced like the game at 60 frames per second, so the writer threads see the game's rhythm
// instead of a burst; only the frame's own work is timed. `extraKeys` more entries make the
// store larger than the game's.
void runPaced(benchmark::State& state, int extraKeys, bool measureIdle) {
    using Clock = std::chrono::steady_clock;
    engine::test::TempDir dir;
    engine::KeyValueStore store(dir.file(engine::KeyValueStore::kFileName),
                                {.backgroundWrites = true});
    for (int i = 0; i < extraKeys; ++i)
        store.setString("Extra" + std::to_string(i), "value " + std::to_string(i));
    fillSettings(store);
    const std::uint64_t writesBefore = store.writesCompleted();
    const long switchesBefore = storeThreadSwitches();
    int frame = 0;
    std::vector<double> times;
    const auto begin = Clock::now();
    auto nextFrame = begin;
    for (auto _ : state) {
        auto start = Clock::now();
        for (const char* key : kPowerKeys) {
            store.setInt(key, frame);
            store.flush();
        }
        store.commitPending();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        times.push_back(seconds * 1e6);
        ++frame;
        nextFrame += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(nextFrame);
    }
    const double played = std::chrono::duration<double>(Clock::now() - begin).count();
    const std::uint64_t writes = store.writesCompleted() - writesBefore;
    state.counters["busy_wakeups_per_s"] = (storeThreadSwitches() - switchesBefore) / played;
    if (measureIdle) {
        // Quiet from here on: past the writer's last look, every wake-up is one too many.
        std::this_thread::sleep_for(engine::StoreWriter::kWriteInterval * 2);
        const long before = storeThreadSwitches();
        std::this_thread::sleep_for(std::chrono::seconds(2));
        state.counters["idle_wakeups_per_s"] = (storeThreadSwitches() - before) / 2.0;
    }
    if (!store.commitAndWait()) state.SkipWithError("the store could not write its file");
    state.counters["disk_writes_per_frame"] = static_cast<double>(writes) / frame;
    state.counters["disk_writes_per_s"] = static_cast<double>(writes) / played;
    state.counters["keys"] = static_cast<double>(store.entries().size());
    // The median frame: the mean of a few hundred paced frames swings with every frame that
    // another process pre-empted.
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
        state.counters["p50_us"] = times[times.size() / 2];
        state.counters["p99_us"] = times[times.size() * 99 / 100];
    }
}

void BM_Store_BackgroundWrites_60fps(benchmark::State& state) {
    runPaced(state, 0, true);
}

// The same at a store of state.range(0) keys in all: the frame's cost must not grow with it.
void BM_Store_Keys_60fps(benchmark::State& state) {
    runPaced(state, std::max(0, static_cast<int>(state.range(0)) - 16), false);
}

bool check(benchmark::State& state, int rc, sqlite3* db, const char* what) {
    if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
    state.SkipWithError((std::string(what) + ": " + sqlite3_errmsg(db)).c_str());
    return false;
}

// SQLite committing the six values in one transaction a frame, paced like the store's frames.
// state.range(0): 0 for its default journal (rollback journal, synchronous=FULL), 1 for WAL
// with synchronous=NORMAL.
void BM_Sqlite_60fps(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const bool wal = state.range(0) == 1;
    engine::test::TempDir dir;
    sqlite3* db = nullptr;
    if (sqlite3_open(dir.file("store.db").c_str(), &db) != SQLITE_OK) {
        state.SkipWithError("cannot open the database");
        sqlite3_close(db);
        return;
    }
    sqlite3_stmt* put = nullptr;
    bool ok = (!wal || check(state,
                             sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL",
                                          nullptr, nullptr, nullptr),
                             db, "WAL")) &&
              check(state,
                    sqlite3_exec(db, "CREATE TABLE kv(key TEXT PRIMARY KEY, value)", nullptr,
                                 nullptr, nullptr),
                    db, "create") &&
              check(state,
                    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)",
                                       -1, &put, nullptr),
                    db, "prepare");
    int frame = 0;
    std::vector<double> times;
    auto nextFrame = Clock::now();
    if (ok) {
        for (auto _ : state) {
            auto start = Clock::now();
            if (!check(state, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin"))
                break;
            for (const char* key : kPowerKeys) {
                sqlite3_bind_text(put, 1, key, -1, SQLITE_STATIC);
                sqlite3_bind_int(put, 2, frame);
                int rc = sqlite3_step(put);
                sqlite3_reset(put);
                if (!check(state, rc, db, "insert")) break;
            }
            if (!check(state, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit"))
                break;
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            state.SetIterationTime(seconds);
            times.push_back(seconds * 1e6);
            ++frame;
            nextFrame += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(nextFrame);
        }
    }
    sqlite3_finalize(put);
    sqlite3_close(db);
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
        state.counters["p50_us"] = times[times.size() / 2];
        state.counters["p99_us"] = times[times.size() * 99 / 100];
    }
}

// What the killed child shares with the benchmark.
struct KillProgress {
    std::atomic<int> ready;
    std::atomic<int> committed;                   // the newest frame committed
    std::atomic<long long> committedAt[1 << 14];  // steady-clock ns of each frame's commit
};

long long nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

[[noreturn]] void playUntilKilled(const std::string& path, KillProgress* progress) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    engine::KeyValueStore store(path);
    int frame = store.getInt("frame");
    progress->ready = 1;
    auto next = std::chrono::steady_clock::now();
    for (int i = 0;; ++i) {
        ++frame;
        for (const char* key : kPowerKeys) {
            store.setInt(key, frame);
            store.flush();
        }
        store.setInt("frame", frame);
        store.commitPending();
        progress->committedAt[frame % (1 << 14)] = nowNs();
        progress->committed = frame;
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
}

// Another program writing to the same disk: 64 MB and an fsync, over and over.
[[noreturn]] void loadTheDisk(const std::string& path) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    const std::string block(1 << 20, 'x');
    for (;;) {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        for (int i = 0; fd >= 0 && i < 64; ++i) {
            if (::write(fd, block.data(), block.size()) < 0) break;
        }
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    }
}

void BM_Store_KillLoss(benchmark::State& state) {
    const bool load = state.range(0) == 1;
    constexpr int kKills = 30;
    constexpr int kLoaders = 4;
    engine::test::TempDir dir;
    const std::string path = dir.file(engine::KeyValueStore::kFileName);
    void* shared = ::mmap(nullptr, sizeof(KillProgress), PROT_READ | PROT_WRITE,
                          MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) return state.SkipWithError("mmap");
    auto* progress = new (shared) KillProgress{};
    // Four such writers: one alone leaves this machine's virtual disk fast enough that an
    // fsync rarely waits more than 30 ms; four make it wait a tenth of a second and more.
    std::vector<pid_t> loaders;
    for (int i = 0; load && i < kLoaders; ++i) {
        pid_t loader = ::fork();
        if (loader == 0) loadTheDisk(dir.file("load" + std::to_string(i) + ".bin"));
        loaders.push_back(loader);
    }
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> delayMs(300, 1500);
    std::vector<double> losses;
    int worstFrames = 0;
    for (auto _ : state) {
        for (int kill = 0; kill < kKills; ++kill) {
            progress->ready = 0;
            pid_t child = ::fork();
            if (child == 0) playUntilKilled(path, progress);
            while (!progress->ready) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
            ::kill(child, SIGKILL);
            const long long killedAt = nowNs();
            const int committed = progress->committed;
            ::waitpid(child, nullptr, 0);
            const int found = engine::KeyValueStore(path).getInt("frame");
            // The age at the kill of the oldest change the restart did not find.
            double lossMs = 0;
            if (found < committed) {
                lossMs = (killedAt - progress->committedAt[(found + 1) % (1 << 14)]) / 1e6;
            }
            losses.push_back(lossMs);
            worstFrames = std::max(worstFrames, committed - found);
        }
    }
    for (pid_t loader : loaders) {
        ::kill(loader, SIGKILL);
        ::waitpid(loader, nullptr, 0);
    }
    ::munmap(shared, sizeof(KillProgress));
    std::sort(losses.begin(), losses.end());
    state.counters["kills"] = static_cast<double>(losses.size());
    state.counters["worst_loss_ms"] = losses.back();
    state.counters["p50_loss_ms"] = losses[losses.size() / 2];
    state.counters["worst_lost_frames"] = worstFrames;
    state.counters["bound_ms"] = engine::KeyValueStore::kSaveBoundMs;
    state.counters["over_bound"] =
        static_cast<double>(std::count_if(losses.begin(), losses.end(), [](double ms) {
            return ms > engine::KeyValueStore::kSaveBoundMs;
        }));
}

}  // namespace

BENCHMARK(BM_Store_BackgroundWrites)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Store_InlineWrites)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Store_BackgroundWrites_60fps)
    ->UseManualTime()
    ->Iterations(180)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Store_Keys_60fps)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(180)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Store_UnchangedValues)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Sqlite_60fps)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(180)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Store_KillLoss)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
