/*
 * Drives an audio engine by hand and checks the states, call records and backend requests that
 * result. Sound files are looked up in the test data folder, and the engine takes its frame number
 * from the fixture's counter. That counter and playing time are separate: step moves both, while a
 * test that sets frame alone changes only the number stamped on events. The backend-switching test
 * puts a recording backend in place, which plays nothing and writes down requests it gets.
 */
#include "engine/audio/AudioEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {
namespace {

const std::string kData = std::string(SPOTDIFF_SOURCE_DIR) + "/tests/engine/audio/data/";

class AudioEngineTest : public ::testing::Test {
  protected:
    // Some tests cause failures on purpose, so their log lines are kept off stderr. The switch
    // belongs to the shared log and not to this engine, so TearDown has to turn it back on.
    void SetUp() override {
        Log::setEchoToStderr(false);
        // Answers with a full path, or with an empty string for a file that is not there, which
        // the engine reports as a sound it cannot find.
        audio.setPathResolver([](const std::string& name) {
            std::string path = kData + name;
            return FileUtils::regularFileExists(path) ? path : std::string();
        });
        audio.setFrameCounter([this] { return frame; });
    }
    void TearDown() override { Log::setEchoToStderr(true); }

    // Advances n frames of 1/60 s, as the headless runner does.
    void step(int n) {
        // The counter moves before the update, so from frame 0 a call made after step(n) is
        // stamped with frame n.
        for (int i = 0; i < n; ++i) {
            ++frame;
            audio.update(1.0 / 60.0);
        }
    }

    // Lists older effects first, as the engine does: one effect paused before another starts gives
    // "paused playing".
    std::string effectStates() const {
        std::string out;
        for (const EffectState& e : audio.effects()) {
            if (!out.empty()) out += ' ';
            out += playStateName(e.state);
        }
        return out;
    }

    // "null" means that no music was requested yet. Once a track was asked for, even a missing
    // one, there is a record and its state is "stopped" instead.
    std::string musicState() const {
        return audio.music() ? playStateName(audio.music()->state) : "null";
    }

    AudioEngine audio;
    uint64_t frame = 0;
};

TEST_F(AudioEngineTest, CallSequencesLeadToTheseStates) {
    using Calls = std::function<void(AudioEngine&)>;
    struct Case {
        const char* name;
        Calls calls;
        const char* music;
        const char* effects;
    } cases[] = {
        {"nothing yet", [](AudioEngine&) {}, "null", ""},
        {"play", [](AudioEngine& a) { a.playBackgroundMusic("tone.mp3", true); }, "playing", ""},
        {"pause",
         [](AudioEngine& a) {
             a.playBackgroundMusic("tone.mp3", true);
             a.pauseBackgroundMusic();
         },
         "paused", ""},
        {"pause resume",
         [](AudioEngine& a) {
             a.playBackgroundMusic("tone.mp3", true);
             a.pauseBackgroundMusic();
             a.resumeBackgroundMusic();
         },
         "playing", ""},
        {"pause and resume without music",
         [](AudioEngine& a) {
             a.pauseBackgroundMusic();
             a.resumeBackgroundMusic();
             a.stopBackgroundMusic();
         },
         "null", ""},
        {"resume after stop stays stopped",
         [](AudioEngine& a) {
             // Only paused music can be resumed. Stopping ends the track, and a later pause does
             // not turn it back into a paused one.
             a.playBackgroundMusic("tone.mp3", true);
             a.stopBackgroundMusic();
             a.pauseBackgroundMusic();
             a.resumeBackgroundMusic();
         },
         "stopped", ""},
        {"missing music leaves it stopped",
         [](AudioEngine& a) {
             // The failed second request still ends the first track; the old music does not play
             // on.
             a.playBackgroundMusic("tone.mp3", true);
             a.playBackgroundMusic("nowhere.mp3", true);
         },
         "stopped", ""},
        {"pause all, then a new effect",
         [](AudioEngine& a) {
             // Pausing covers the effects present at that moment and is no lasting mode, so the
             // one started afterwards plays.
             a.playEffect("tone.wav");
             a.pauseAllEffects();
             a.playEffect("tone.wav");
         },
         "null", "paused playing"},
        {"resume all",
         [](AudioEngine& a) {
             a.playEffect("tone.wav");
             a.playEffect("tone.mp3");
             a.pauseAllEffects();
             a.resumeAllEffects();
         },
         "null", "playing playing"},
        {"stop one",
         [](AudioEngine& a) {
             unsigned first = a.playEffect("tone.wav");
             a.playEffect("tone.wav");
             a.stopEffect(first);
         },
         "null", "stopped playing"},
        {"stopped while paused stays stopped",
         [](AudioEngine& a) {
             // Resuming wakes paused effects only, so the one stopped during the pause stays
             // stopped.
             unsigned first = a.playEffect("tone.wav");
             a.playEffect("tone.wav");
             a.pauseAllEffects();
             a.stopEffect(first);
             a.resumeAllEffects();
         },
         "null", "stopped playing"},
        {"stop all, music untouched",
         [](AudioEngine& a) {
             // Two paused effects, one of them looping, and a playing one are stopped together,
             // and the resume that follows brings none of them back.
             a.playBackgroundMusic("tone.mp3", true);
             a.playEffect("tone.wav");
             a.playEffect("tone.wav", true);
             a.pauseAllEffects();
             a.playEffect("tone.mp3");
             a.stopAllEffects();
             a.resumeAllEffects();
         },
         "playing", "stopped stopped stopped"},
        {"unknown ids are harmless",
         [](AudioEngine& a) {
             a.playEffect("tone.wav");
             // Effect ids count from 1, so 0 belongs to no effect, and 999 was not handed out
             // here.
             a.stopEffect(0);
             a.stopEffect(999);
         },
         "null", "playing"},
    };
    for (const Case& c : cases) {
        // The cases share one engine, so it is emptied first; otherwise earlier effects would show
        // up in the next case's list.
        audio.reset();
        c.calls(audio);
        EXPECT_EQ(musicState(), c.music) << c.name;
        EXPECT_EQ(effectStates(), c.effects) << c.name;
        EXPECT_EQ(audio.isBackgroundMusicPlaying(), std::string(c.music) == "playing") << c.name;
    }
}

TEST_F(AudioEngineTest, RecordsEveryCallWithFrameFileAndId) {
    audio.playBackgroundMusic("tone.mp3", false);
    // Set by hand: the number changes but no time passes, so the effect is still playing when it
    // is stopped at frame 7.
    frame = 3;
    unsigned id = audio.playEffect("tone.wav");
    audio.setEffectsVolume(0.5f);
    frame = 7;
    audio.stopEffect(id);
    audio.pauseBackgroundMusic();

    // stopEffect is called with an id alone, yet its event is expected to name tone.wav, the file
    // that id was started with.
    struct Want {
        uint64_t frame;
        const char* op;
        const char* file;  // null: none
        bool hasId;
    } want[] = {
        {0, "playBackgroundMusic", "tone.mp3", false}, {3, "playEffect", "tone.wav", true},
        {3, "setEffectsVolume", nullptr, false},       {7, "stopEffect", "tone.wav", true},
        {7, "pauseBackgroundMusic", nullptr, false},
    };
    const auto& events = audio.events();
    // Must hold before the loop, which uses the event's position as an index into want.
    ASSERT_EQ(events.size(), std::size(want));
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].frame, want[i].frame) << i;
        EXPECT_EQ(events[i].op, want[i].op) << i;
        EXPECT_EQ(events[i].file.has_value(), want[i].file != nullptr) << i;
        if (want[i].file && events[i].file) {
            EXPECT_EQ(*events[i].file, want[i].file) << i;
        }
        EXPECT_EQ(events[i].id.has_value(), want[i].hasId) << i;
        if (events[i].id) {
            EXPECT_EQ(*events[i].id, id) << i;
        }
    }
    EXPECT_EQ(events[2].value, 0.5f);
    EXPECT_FALSE(audio.music()->loop);
}

TEST_F(AudioEngineTest, VolumesAreClamped) {
    struct Case {
        float in, out;
    } cases[] = {{-0.5f, 0.0f}, {0.0f, 0.0f}, {0.3f, 0.3f},    {1.0f, 1.0f},
                 {1.5f, 1.0f},  {NAN, 0.0f},  {INFINITY, 1.0f}};
    audio.playBackgroundMusic("tone.mp3", true);
    // Values outside 0 to 1 go to the nearer end, as 1.5 goes to 1. NaN has no nearer end and must
    // become 0; ordinary comparisons with it are false, so a careless clamp could let it through.
    for (const Case& c : cases) {
        audio.setBackgroundMusicVolume(c.in);
        audio.setEffectsVolume(c.in);
        EXPECT_EQ(audio.getBackgroundMusicVolume(), c.out) << c.in;
        EXPECT_EQ(audio.music()->volume, c.out) << c.in;
        EXPECT_EQ(audio.getEffectsVolume(), c.out) << c.in;
        // The event holds the clamped volume, not the one passed in.
        EXPECT_EQ(audio.events().back().value, c.out) << c.in;
    }
    // The music volume outlives the track; muting leaves the music running.
    audio.setBackgroundMusicVolume(0.0f);
    audio.playBackgroundMusic("tone.ogg", true);
    EXPECT_EQ(audio.music()->volume, 0.0f);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    // Pitch -3, pan 7 and gain 2. Pan and gain are clamped to 1, whereas the unusable pitch is
    // replaced by the normal 1.
    unsigned id = audio.playEffect("tone.wav", false, -3.0f, 7.0f, 2.0f);
    const EffectState* e = audio.findEffect(id);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->pitch, 1.0f);
    EXPECT_EQ(e->pan, 1.0f);
    EXPECT_EQ(e->gain, 1.0f);
}

TEST_F(AudioEngineTest, MissingOrUndecodableFileLogsOnceAndGivesAHarmlessId) {
    struct Case {
        const char* file;
        const char* logged;
    } cases[] = {{"nowhere.mp3", "cannot find sound file \"nowhere.mp3\""},
                 {"corrupt.mp3", "cannot decode sound file \"corrupt.mp3\""},
                 {"", "cannot find sound file \"\""}};
    for (const Case& c : cases) {
        // Three requests for the same bad file, two effects and one music, may add only one log
        // line between them.
        std::size_t before = Log::count();
        // A failed effect still gets an id of its own and a stopped record, so a caller can use
        // the id without checking for failure.
        unsigned a = audio.playEffect(c.file);
        unsigned b = audio.playEffect(c.file, true);
        audio.playBackgroundMusic(c.file, true);
        ASSERT_EQ(Log::count(), before + 1) << c.file;
        EXPECT_NE(Log::lines().back().find(c.logged), std::string::npos) << Log::lines().back();
        EXPECT_NE(a, 0u);
        EXPECT_NE(a, b);
        EXPECT_EQ(audio.findEffect(a)->state, PlayState::Stopped);
        EXPECT_EQ(musicState(), "stopped");
        // The id works everywhere an id does, and does nothing.
        audio.stopEffect(a);
        audio.pauseAllEffects();
        audio.resumeAllEffects();
        step(2);
        EXPECT_EQ(audio.findEffect(b)->state, PlayState::Stopped);
    }
    // Three cases with two failed effects each used up ids 1 to 6; the music requests took none.
    EXPECT_EQ(audio.playEffect("tone.wav"), 7u);  // ids keep counting
}

TEST_F(AudioEngineTest, EffectsEndAfterTheirFilesLength) {
    unsigned once = audio.playEffect("tone.wav");  // 0.25 s: 15 frames
    unsigned looped = audio.playEffect("tone.wav", true);
    audio.playBackgroundMusic("tone.wav", false);
    // 14 frames are about 0.233 s, just short of 0.25 s; the next step reaches it.
    step(14);
    EXPECT_EQ(audio.findEffect(once)->state, PlayState::Playing);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    step(1);
    EXPECT_EQ(audio.findEffect(once)->state, PlayState::Stopped);
    EXPECT_EQ(musicState(), "stopped");
    // Two seconds, eight times the length of the file, and the looped effect must still be going.
    step(120);
    EXPECT_EQ(audio.findEffect(looped)->state, PlayState::Playing);

    // Paused time does not count: tone.mp3 lasts 0.575 s, 34.5 frames.
    audio.stopAllEffects();
    unsigned held = audio.playEffect("tone.mp3");
    audio.playBackgroundMusic("tone.mp3", false);
    step(10);
    audio.pauseAllEffects();
    audio.pauseBackgroundMusic();
    step(100);
    audio.resumeAllEffects();
    audio.resumeBackgroundMusic();
    // 10 + 24 = 34 frames played, still under 34.5, as the 100 paused frames are left out. One
    // more makes 35 and ends both sounds.
    step(24);
    EXPECT_EQ(audio.findEffect(held)->state, PlayState::Playing);
    EXPECT_EQ(musicState(), "playing");
    step(1);
    EXPECT_EQ(audio.findEffect(held)->state, PlayState::Stopped);
    EXPECT_EQ(musicState(), "stopped");
    // Ending on its own is not a call, so no event says so.
    EXPECT_EQ(audio.events().back().op, "resumeBackgroundMusic");
}

// Records what the engine asks of a backend, to check what reaches it.
class RecordingBackend : public AudioBackend {
  public:
    explicit RecordingBackend(std::vector<std::string>& log) : log_(log) {}
    // Logs only the name after the last slash, so the expected texts do not depend on the data
    // folder. Without a slash, npos + 1 wraps to 0 and the whole path is kept.
    AudioLoadResult playMusic(const std::string& path, bool loop) override {
        log_.push_back("playMusic " + path.substr(path.rfind('/') + 1));
        return AudioLoadResult::Ok;
    }
    void stopMusic() override { log_.push_back("stopMusic"); }
    void pauseMusic() override { log_.push_back("pauseMusic"); }
    void resumeMusic() override { log_.push_back("resumeMusic"); }
    void setMusicVolume(float v) override { log_.push_back("musicVolume " + std::to_string(v)); }
    // Path, loop and pitch stay out of the log. std::to_string prints six decimals, so a pan of
    // -0.5 reads -0.500000.
    AudioLoadResult playEffect(unsigned id, const std::string&, bool, float pitch, float pan,
                               float gain) override {
        log_.push_back("playEffect " + std::to_string(id) + " " + std::to_string(pan) + " " +
                       std::to_string(gain));
        return AudioLoadResult::Ok;
    }
    void stopEffect(unsigned id) override { log_.push_back("stopEffect " + std::to_string(id)); }
    void pauseEffect(unsigned id) override { log_.push_back("pauseEffect " + std::to_string(id)); }
    void resumeEffect(unsigned id) override {
        log_.push_back("resumeEffect " + std::to_string(id));
    }
    // Not logged, so the expected lists have no entry for the effects volume.
    void setEffectsVolume(float) override {}
    void update(double) override {}
    std::vector<unsigned> takeFinishedEffects() override { return {}; }
    bool takeMusicFinished() override { return false; }

  private:
    // A reference, so the vector must outlive the use of the backend. In the test the vectors are
    // locals, while the engine belongs to the fixture and outlives them; setting a null backend at
    // the end takes the last recorder out of use in time.
    std::vector<std::string>& log_;
};

TEST_F(AudioEngineTest, SwitchingBackendsCarriesTheMusicOver) {
    std::vector<std::string> first, second;
    audio.setBackend(std::make_unique<RecordingBackend>(first));
    audio.setBackgroundMusicVolume(0.25f);
    audio.playBackgroundMusic("tone.mp3", true);
    audio.pauseBackgroundMusic();
    unsigned id = audio.playEffect("tone.wav", false, 1.0f, -0.5f, 0.5f);
    audio.pauseAllEffects();
    // Drops the set-up calls, leaving only what the switch itself sends to the old backend.
    first.clear();

    audio.setBackend(std::make_unique<RecordingBackend>(second));
    EXPECT_EQ(first, (std::vector<std::string>{"stopMusic", "stopEffect " + std::to_string(id)}));
    // The volume goes first, so the track does not start at another level; the pause comes last,
    // as it needs a track to act on. The paused effect is not carried over and ends up stopped.
    EXPECT_EQ(second, (std::vector<std::string>{"musicVolume 0.250000", "playMusic tone.mp3",
                                                "pauseMusic"}));
    EXPECT_EQ(musicState(), "paused");
    EXPECT_EQ(effectStates(), "stopped");
    audio.resumeAllEffects();  // nothing left to resume
    EXPECT_EQ(second.back(), "pauseMusic");

    audio.playEffect("tone.wav", false, 1.0f, -0.5f, 0.5f);
    // The first effect had id 1; the switch does not restart the count.
    EXPECT_EQ(second.back(), "playEffect 2 -0.500000 0.500000");
    audio.setBackend(nullptr);  // back to silence; must not crash or lose state
    EXPECT_EQ(musicState(), "paused");
}

TEST_F(AudioEngineTest, AnHourOfPlayKeepsBoundedRecordsAndEverySoundThatPlays) {
    // A level plays some twenty effects and makes over a hundred calls; a long session
    // must not keep them all.
    const unsigned loop = audio.playEffect("tone.wav", true);
    unsigned last = 0;
    // Odd rounds stop their effect by a call; even ones leave it to run out. Each tenth round
    // steps 30 frames, twice the length of tone.wav, so the effects left playing until then end on
    // their own. The loop makes 7500 calls: 5000 plays and 2500 stops.
    for (int i = 0; i < 5000; ++i) {
        last = audio.playEffect("tone.wav");
        if (i % 2) audio.stopEffect(last);
        if (i % 10 == 0) step(30);
    }
    EXPECT_EQ(audio.events().size(), AudioEngine::kKeptEvents);
    // The last round, i = 4999, is odd, so this event is the stop of that round's effect.
    EXPECT_EQ(audio.events().back().id, last) << "the latest call is kept";
    // Leaves room for stopped records to reach twice the kept number, and for 60 more effects.
    EXPECT_LE(audio.effects().size(), 2 * AudioEngine::kKeptStoppedEffects + 60);
    ASSERT_TRUE(audio.findEffect(loop));
    EXPECT_EQ(audio.findEffect(loop)->state, PlayState::Playing);
    ASSERT_TRUE(audio.findEffect(last));
    EXPECT_EQ(audio.effects().back().id, last);
    std::size_t stopped = 0;
    // Adds 1 for each stopped effect. Together with the upper limit, this checks that trimming
    // does not go below the number to be kept.
    for (const EffectState& e : audio.effects()) stopped += e.state == PlayState::Stopped;
    EXPECT_GE(stopped, AudioEngine::kKeptStoppedEffects);
    // The looping effect was started first, yet it is still listed and still obeys calls: age
    // alone must not remove a sound that plays.
    audio.pauseAllEffects();
    EXPECT_EQ(audio.findEffect(loop)->state, PlayState::Paused);
}

}  // namespace
}  // namespace engine
