/*
 * Checks a store of typed values that is kept in one XML file: what it reads back, when it writes,
 * and what it does with damaged files, failed writes, a killed process and a second thread.
 * Setters change the values in memory, flush marks them as due, and commitPending, called once per
 * frame, passes them on for writing. commitAndWait also saves changes that were never flushed and
 * tells whether the save worked. Each test runs in two modes, with writing done inline and in the
 * background, so its expectations must hold for both. Restarts are imitated by destroying one
 * store and opening another on the same path.
 */
#include "engine/io/KeyValueStore.h"

#include <csignal>
#include <functional>
#include <filesystem>
#include <random>
#include <thread>
#include <vector>

#include <sys/stat.h>  // mkfifo
#include <sys/wait.h>  // waitpid
#include <unistd.h>    // fork, _exit

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/FileUtils.h"
#include "tests/engine/io/StoreFileTest.h"

namespace engine {
namespace {

class KeyValueStoreTest : public test::StoreFileTest {};

TEST_P(KeyValueStoreTest, FreshStoreReadsDefaults) {
    KeyValueStore store(storePath(), options());
    EXPECT_FALSE(store.getBool("IsLocalAppLanguage"));
    EXPECT_EQ(store.getInt("Power1"), 0);
    EXPECT_EQ(store.getFloat("Scale_Ratio"), 0.0f);
    EXPECT_EQ(store.getDouble("d"), 0.0);
    EXPECT_EQ(store.getString("s"), "");
    EXPECT_EQ(store.getInt("Power1", 9), 9);
    // Asking for a missing key, with or without a default of one's own, must not create it.
    EXPECT_FALSE(store.hasKey("Power1"));
    EXPECT_TRUE(store.entries().empty());
    EXPECT_TRUE(Log::lines().empty());
}

TEST_P(KeyValueStoreTest, RoundTripAcrossRestartKeepsTypes) {
    // The literal has 21 bytes, so a length of 22 takes in its closing NUL as well. The value thus
    // holds markup characters, line ends, a control byte, a byte that is not valid UTF-8 and a
    // zero byte, which the XML file must all bring back unchanged.
    const std::string odd = std::string("tab\there \"q\" <&> \r\n\x01\xff", 22);
    {
        KeyValueStore store(storePath(), options());
        store.setBool("IsLocalAppLanguage", true);
        store.setInt("MyMultiLanguageID", 19);
        // The smallest int, written as a subtraction because 2147483648 does not fit in an int and
        // so cannot simply be negated.
        store.setInt("Power1", -2147483647 - 1);
        store.setFloat("Scale_Ratio", 0.9f);
        store.setDouble("precise", 0.1);
        store.setString("name", "Ünïcode 漢字");
        store.setString("odd", odd);
        store.setString("odd key\t\n", "v");
        store.setString("empty", "");
        store.flush();
        // Nothing waits for the write here, so destroying the store has to finish what was
        // committed, in background mode too.
        store.commitPending();
    }  // "restart"
    KeyValueStore store(storePath(), options());
    EXPECT_TRUE(store.getBool("IsLocalAppLanguage"));
    EXPECT_EQ(store.getInt("MyMultiLanguageID"), 19);
    EXPECT_EQ(store.getInt("Power1"), -2147483647 - 1);
    // Compared exactly, not within a tolerance: the text in the file must carry enough digits to
    // restore the same float.
    EXPECT_EQ(store.getFloat("Scale_Ratio"), 0.9f);
    EXPECT_EQ(store.getDouble("precise"), 0.1);
    EXPECT_EQ(store.getString("name"), "Ünïcode 漢字");
    EXPECT_EQ(store.getString("odd"), odd);
    EXPECT_EQ(store.getString("odd key\t\n"), "v");
    EXPECT_TRUE(store.hasKey("empty"));

    auto entries = store.entries();
    ASSERT_EQ(entries.size(), 9u);
    EXPECT_EQ(entries[0].first, "IsLocalAppLanguage");  // sorted by key
    ValueMap typed(entries.begin(), entries.end());
    EXPECT_EQ(typed["Scale_Ratio"].getType(), Value::Type::Float);
    EXPECT_EQ(typed["precise"].getType(), Value::Type::Double);
    EXPECT_EQ(typed["Power1"].getType(), Value::Type::Int);
    EXPECT_EQ(typed["IsLocalAppLanguage"].getType(), Value::Type::Bool);
    EXPECT_EQ(typed["name"].getType(), Value::Type::String);
    // Reading with another type converts instead of failing.
    EXPECT_EQ(store.getInt("Scale_Ratio"), 0);
    EXPECT_EQ(store.getString("MyMultiLanguageID"), "19");
    EXPECT_TRUE(Log::lines().empty());
}

TEST_P(KeyValueStoreTest, WritesCoalesceAndUnchangedContentIsNotRewritten) {
    KeyValueStore store(storePath(), options());
    // Thirty flushes over five frames may cause at most five writes. The lower bound below is one,
    // since a background writer may fold several frames into a single write.
    for (int frame = 0; frame < 5; ++frame) {
        for (int p = 1; p <= 6; ++p) {
            store.setInt("Power" + std::to_string(p), frame);
            store.flush();  // the HUD flushes after every write
        }
        store.commitPending();
    }
    EXPECT_TRUE(store.commitAndWait());
    // Read after commitAndWait, so no write is still under way and the later comparisons have a
    // firm starting count.
    std::uint64_t afterBusyFrames = store.writesCompleted();
    EXPECT_GE(afterBusyFrames, 1u);
    EXPECT_LE(afterBusyFrames, 5u);  // at most one per frame
    EXPECT_NE(fileText().find("<int key=\"Power6\">4</int>"), std::string::npos);

    // The same values again, flushed every frame: nothing to write.
    for (int frame = 0; frame < 5; ++frame) {
        for (int p = 1; p <= 6; ++p) store.setInt("Power" + std::to_string(p), 4);
        store.flush();
        store.commitPending();
    }
    EXPECT_TRUE(store.commitAndWait());
    EXPECT_EQ(store.writesCompleted(), afterBusyFrames);

    // Without a flush, a frame writes nothing; going to the background still saves it.
    store.setBool("isAppFirstTimeLaunched", true);
    store.commitPending();
    // Read straight after commitPending, the count settles the matter only when writing is inline;
    // in the background a write could still be under way.
    if (!GetParam()) {
        EXPECT_EQ(store.writesCompleted(), afterBusyFrames);
    }
    EXPECT_TRUE(store.commitAndWait());
    EXPECT_EQ(store.writesCompleted(), afterBusyFrames + 1);
    EXPECT_NE(fileText().find("isAppFirstTimeLaunched"), std::string::npos);
}

// The writer keeps its own copy of the entries and hears only what changed: after removals,
// keys added back, type changes and keys set again within one frame, the file must still
// be exactly the store's entries.
TEST_P(KeyValueStoreTest, FileFollowsEveryKindOfChangeAcrossCommits) {
    {
        KeyValueStore store(storePath(), options());
        store.setInt("kept", 1);
        store.setInt("removed", 2);
        store.setString("retyped", "text");
        ASSERT_TRUE(store.commitAndWait());
    }
    KeyValueStore store(storePath(), options());  // the writer's copy starts from the file
    // Each entry holds the changes of one frame. In the third, new is removed and set again, and
    // in the fourth kept is removed and set twice, so the last change to a key must win: 5 and 7.
    // After the fifth frame only kept = 7 and new = 5 are left.
    const std::vector<std::function<void()>> frames = {
        [&] { store.removeKey("removed"); },
        [&] { store.setFloat("retyped", 2.5f), store.setInt("new", 3); },
        [&] { store.setInt("removed", 4), store.removeKey("new"), store.setInt("new", 5); },
        [&] { store.removeKey("kept"), store.setInt("kept", 6), store.setInt("kept", 7); },
        [&] { store.removeKey("removed"), store.removeKey("retyped"); },
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        frames[i]();
        store.flush();
        store.commitPending();
        // Waiting in every frame gives each group of changes its own comparison with the file;
        // otherwise a background writer could merge them and hide a wrong step.
        ASSERT_TRUE(store.commitAndWait());
        EXPECT_EQ(fileEntries(), entriesOf(store));
    }
    EXPECT_EQ(store.entries().size(), 2u);  // kept and new

    // Thousands of changes with no commit between them (the store keeps only each key's last
    // one), a key removed halfway and one added back at the end.
    for (int i = 0; i < 5000; ++i) {
        store.setInt("kept", i);
        // Three counters take turns, so they end at 4998, 4999 and 4997 for counter0, counter1 and
        // counter2, after thousands of overwritten values.
        store.setInt("counter" + std::to_string(i % 3), i);
        if (i == 2500) store.removeKey("new");
    }
    store.setInt("new", 8);
    ASSERT_TRUE(store.commitAndWait());
    EXPECT_EQ(fileEntries(), entriesOf(store));
    EXPECT_EQ(store.getInt("kept"), 4999);
}

TEST_P(KeyValueStoreTest, CorruptFileIsMovedAsideAndStoreStartsEmpty) {
    // In order: a root element that is never closed, an int whose text is not a number, a version
    // other than 1, a different root element, and bytes that are not XML at all. The last needs an
    // explicit length because it consists of zero bytes.
    const std::string bad[] = {
        "<?xml version=\"1.0\"?><store version=\"1\"><int key=\"Power1\">3</int>",  // cut short
        "<store version=\"1\"><int key=\"a\">x</int></store>",
        "<store version=\"2\"></store>",
        "<plist/>",
        std::string("\0\0\0\0", 4),
    };
    for (std::size_t i = 0; i < std::size(bad); ++i) {
        SCOPED_TRACE(i);
        // Cleared in every round so that the check for exactly one line counts this file alone.
        Log::clear();
        dir_.write(KeyValueStore::kFileName, bad[i]);
        {
            KeyValueStore store(storePath(), options());
            EXPECT_TRUE(store.entries().empty());
            ASSERT_EQ(Log::lines().size(), 1u);
            EXPECT_NE(Log::lines()[0].find(storePath()), std::string::npos) << Log::lines()[0];
            EXPECT_NE(Log::lines()[0].find("moved to"), std::string::npos) << Log::lines()[0];
            store.setInt("Power1", 5);
            store.flush();
            store.commitPending();
        }
        // The rounds share one folder, and an earlier damaged file is not overwritten: the first
        // becomes ".corrupt", the second ".corrupt.1" and the fifth ".corrupt.4".
        std::string aside = storePath() + ".corrupt" + (i ? "." + std::to_string(i) : "");
        std::string text, error;
        ASSERT_TRUE(FileUtils::readFile(aside, text, error)) << aside;
        EXPECT_EQ(text, bad[i]);  // kept for whoever wants to look at it
        // Shows that the new store wrote a valid file in place of the damaged one, so the next
        // start reads it normally.
        KeyValueStore reopened(storePath(), options());
        EXPECT_EQ(reopened.getInt("Power1"), 5);
    }
}

TEST_P(KeyValueStoreTest, FailedWriteLogsOnceAndKeepsTheLastGoodFile) {
    KeyValueStore store(storePath(), options());
    store.setInt("Power1", 1);
    ASSERT_TRUE(store.commitAndWait());
    const std::string good = fileText();

    // A folder in the file's place makes every write fail, even for root (the good
    // file waits beside it).
    const std::string kept = storePath() + ".kept";
    std::filesystem::rename(storePath(), kept);
    std::filesystem::create_directory(storePath());
    // Eight frames fail in a row, yet only one line may be logged; otherwise a full disk would
    // fill the log at frame rate.
    for (int frame = 2; frame < 10; ++frame) {
        store.setInt("Power1", frame);
        store.flush();
        store.commitPending();
    }
    EXPECT_FALSE(store.commitAndWait());
    EXPECT_TRUE(store.lastWriteFailed());
    ASSERT_EQ(Log::lines().size(), 1u);
    EXPECT_NE(Log::lines()[0].find("cannot save"), std::string::npos) << Log::lines()[0];
    EXPECT_EQ(store.getInt("Power1"), 9);  // the game goes on with its values
    // The folder has to go before the good file can take its place again. This removal works only
    // on an empty folder, so the failed writes must have left nothing inside.
    std::filesystem::remove(storePath());
    std::filesystem::rename(kept, storePath());
    EXPECT_EQ(fileText(), good);

    // Once the way is clear the next flush saves again.
    store.flush();
    store.commitPending();
    // No setter has run since the failure. The unsaved change must therefore have stayed pending,
    // or this flush would find nothing to write and the file would keep the old 1.
    EXPECT_TRUE(store.commitAndWait());
    EXPECT_NE(fileText().find(">9</int>"), std::string::npos);
}

// Whatever someone else left in the folder, the store opens at once, writes nothing
// outside the folder and says so in one line; the game's values are then saved.
TEST_P(KeyValueStoreTest, SpecialFilesAndPlantedLinksInTheFolder) {
    namespace fs = std::filesystem;
    const std::string outsideText = "someone else's file\n";
    const std::string tmp = AtomicFile::temporaryPrefix(KeyValueStore::kFileName);
    const struct {
        const char* name;
        // Gets the store's folder and the path of a file outside it, which the planted links point
        // to.
        std::function<void(const test::TempDir& in, const std::string& outside)> plant;
        bool afterOpen;    // planted while the game runs, before its first save
        const char* said;  // in the one log line; nullptr: nothing to say
    } cases[] = {
        {"pipe", [](auto& in, auto&) { ::mkfifo(in.file(KeyValueStore::kFileName).c_str(), 0600); },
         false, "is a pipe"},
        {"link to /dev/zero",
         [](auto& in, auto&) {
             fs::create_symlink("/dev/zero", in.file(KeyValueStore::kFileName));
         },
         false, "not a regular file"},
        {"folder", [](auto& in, auto&) { fs::create_directory(in.file(KeyValueStore::kFileName)); },
         false, "is a folder"},
        {"too large",
         [](auto& in, auto&) {
             // 16 << 20 is 16777216, so this file is one byte larger than 16 MiB.
             in.write(KeyValueStore::kFileName, std::string((16 << 20) + 1, ' '));
         },
         false, "larger than"},
        {"link at the temporary name",
         [&](auto& in, auto& outside) { fs::create_symlink(outside, in.file(tmp)); }, false,
         "(a link)"},
        {"link at the temporary name, while running",
         [&](auto& in, auto& outside) { fs::create_symlink(outside, in.file(tmp)); }, true,
         nullptr},
        {"folder at the temporary name",
         [&](auto& in, auto&) { fs::create_directories(in.file(tmp) + "/deep"); }, false,
         "(a folder)"},
        {"link at a unique temporary name",
         [&](auto& in, auto& outside) {
             // The name only starts with the temporary prefix and goes on with a suffix, so
             // leftovers must be recognised by prefix and not by one exact name.
             fs::create_symlink(outside, in.file(tmp + "-0123456789ab"));
         },
         false, "(a link)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh folders in every round, so nothing planted for one case can affect the next.
        test::TempDir folder, elsewhere;
        const std::string outside = elsewhere.write("theirs.txt", outsideText);
        const std::string path = folder.file(KeyValueStore::kFileName);
        Log::clear();
        if (!c.afterOpen) c.plant(folder, outside);
        {
            KeyValueStore store(path, options());
            // Planted after opening, so whatever the store clears up at its start has already
            // happened. The save itself must cope with the link, and do so without a log line.
            if (c.afterOpen) c.plant(folder, outside);
            EXPECT_TRUE(store.entries().empty());
            store.setInt("Power1", 4);
            store.flush();
            store.commitPending();
            EXPECT_TRUE(store.commitAndWait());
        }
        // Taken after the store is destroyed, so that lines logged during its shutdown are counted
        // as well.
        const std::vector<std::string> said = Log::lines();
        if (c.said) {
            ASSERT_EQ(said.size(), 1u);
            EXPECT_NE(said[0].find(c.said), std::string::npos) << said[0];
        } else {
            EXPECT_TRUE(said.empty()) << said[0];
        }
        std::string text, error;
        // If a write had gone through a planted link, this text would have changed.
        EXPECT_TRUE(FileUtils::readFile(outside, text, error));
        EXPECT_EQ(text, outsideText);
        // symlink_status looks at the entry itself and does not follow it, so a link left at the
        // store's path would fail here even if it led to a regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
        EXPECT_EQ(KeyValueStore(path, options()).getInt("Power1"), 4);
    }
}

TEST_P(KeyValueStoreTest, WriterKilledDuringFlushLeavesAConsistentFile) {
    // The fixed seed repeats the same delays, though where in a write the kill lands still depends
    // on scheduling.
    std::mt19937 rng(12345);
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The store is created after the fork because a child process has only the thread that
        // called fork; a writer thread started earlier would be missing. The child never leaves
        // its loop and ends only by being killed.
        if (child == 0) {
            // Six powers written together; a consistent file has them all equal.
            KeyValueStore store(storePath(), options());
            // Continues from the last saved value, so the numbers keep rising from one round to
            // the next.
            for (int frame = store.getInt("Power1") + 1;; ++frame) {
                for (int p = 1; p <= 6; ++p) store.setInt("Power" + std::to_string(p), frame);
                // The length is tied to the frame, so the file keeps changing size and a mix of
                // two saves would show: frame 5000 must have 5000 % 4096 = 904 characters.
                store.setString("Padding",
                                std::string(static_cast<std::size_t>(frame % 4096), 'x'));
                store.flush();
                store.commitPending();
            }
        }
        // Lets the child run for between 2 and just under 22 milliseconds, so that the kills fall
        // at different points.
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + rng() % 20000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // The child must have died from the signal; one that exited by itself would not have
        // tested an interrupted write.
        ASSERT_TRUE(WIFSIGNALED(status));

        Log::clear();
        KeyValueStore store(storePath(), options());
        // The streamed text is evaluated only when the check fails, so there is a first line to
        // show whenever it is used.
        EXPECT_TRUE(Log::lines().empty()) << Log::lines()[0];  // nothing was corrupt
        // A child killed before its first save leaves all six at 0 with no padding, which passes
        // as consistent too, since 0 % 4096 is 0.
        int first = store.getInt("Power1");
        for (int p = 2; p <= 6; ++p) EXPECT_EQ(store.getInt("Power" + std::to_string(p)), first);
        EXPECT_EQ(store.getString("Padding").size(), static_cast<std::size_t>(first % 4096));
    }
    EXPECT_FALSE(FileUtils::regularFileExists(storePath() + ".corrupt"));
}

TEST_P(KeyValueStoreTest, HostThreadWritesAlongsideTheEngineThread) {
    KeyValueStore store(storePath(), options());
    // The second thread only sets and flushes; commitPending is called from the main loop alone.
    std::thread host([&] {
        for (int i = 0; i < 500; ++i) {
            store.setBool("isAdColonyAdAvailable", i % 2 == 0);
            store.flush();
        }
    });
    for (int frame = 0; frame < 500; ++frame) {
        store.setInt("Power1", frame);
        store.flush();
        store.commitPending();
    }
    // The thread must be done before the final commit, or its last value could miss the save. That
    // value comes from i = 499, which is odd and so stores false.
    host.join();
    EXPECT_TRUE(store.commitAndWait());
    KeyValueStore reopened(storePath(), options());
    EXPECT_EQ(reopened.getInt("Power1"), 499);
    EXPECT_FALSE(reopened.getBool("isAdColonyAdAvailable"));
}

// The parameter picks the mode and is turned into a readable suffix for the test names.
INSTANTIATE_TEST_SUITE_P(Modes, KeyValueStoreTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Background" : "Inline"; });

}  // namespace
}  // namespace engine
