// Cost per frame of the key-value store under the game's heaviest load: the HUD's
// power top-up writes six counts and flushes after each, every frame, and the
// engine commits at the end of the frame. SQLite committing the same six values
// in one transaction per frame (default journal and sync settings) is the peer.
//
// Wall-clock time per frame is reported (UseRealTime), since waiting for the disk
// is what a frame would feel. BM_Store_Keys_60fps/N repeats the paced load on a store
// of N keys (the game's has 16), to show the frame's cost does not grow with the store.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/KeyValueStore.h"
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
    store.commitAndWait();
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
    store.commitAndWait();  // after the timed loop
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

// Paced like the game at 60 frames per second, so the writer thread gets one write
// per frame instead of coalescing a burst; only the frame's own work is timed.
// `extraKeys` more entries make the store larger than the game's.
void runPaced(benchmark::State& state, int extraKeys) {
    using Clock = std::chrono::steady_clock;
    engine::test::TempDir dir;
    engine::KeyValueStore store(dir.file(engine::KeyValueStore::kFileName),
                                {.backgroundWrites = true});
    for (int i = 0; i < extraKeys; ++i)
        store.setString("Extra" + std::to_string(i), "value " + std::to_string(i));
    fillSettings(store);
    const std::uint64_t writesBefore = store.writesCompleted();
    int frame = 0;
    std::vector<double> times;
    auto nextFrame = Clock::now();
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
    store.commitAndWait();
    state.counters["disk_writes_per_frame"] =
        static_cast<double>(store.writesCompleted() - writesBefore) / frame;
    state.counters["keys"] = static_cast<double>(store.entries().size());
    // The median frame: the mean of a few hundred paced frames swings with every frame that
    // another process pre-empted.
    std::sort(times.begin(), times.end());
    if (!times.empty()) state.counters["p50_us"] = times[times.size() / 2];
}

void BM_Store_BackgroundWrites_60fps(benchmark::State& state) {
    runPaced(state, 0);
}

// The same at a store of state.range(0) keys in all: the frame's cost must not grow with it.
void BM_Store_Keys_60fps(benchmark::State& state) {
    runPaced(state, std::max(0, static_cast<int>(state.range(0)) - 16));
}

bool check(benchmark::State& state, int rc, sqlite3* db, const char* what) {
    if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
    state.SkipWithError((std::string(what) + ": " + sqlite3_errmsg(db)).c_str());
    return false;
}

void BM_Sqlite_TransactionPerFrame(benchmark::State& state) {
    engine::test::TempDir dir;
    sqlite3* db = nullptr;
    if (sqlite3_open(dir.file("store.db").c_str(), &db) != SQLITE_OK) {
        state.SkipWithError("cannot open the database");
        sqlite3_close(db);
        return;
    }
    sqlite3_stmt* put = nullptr;
    bool ok = check(state,
                    sqlite3_exec(db, "CREATE TABLE kv(key TEXT PRIMARY KEY, value)", nullptr,
                                 nullptr, nullptr),
                    db, "create") &&
              check(state,
                    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)",
                                       -1, &put, nullptr),
                    db, "prepare");
    int frame = 0;
    if (ok) {
        for (auto _ : state) {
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
            ++frame;
        }
    }
    sqlite3_finalize(put);
    sqlite3_close(db);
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
    ->UseManualTime()
    ->Iterations(180)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Store_UnchangedValues)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Sqlite_TransactionPerFrame)->UseRealTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
