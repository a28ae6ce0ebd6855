/*
 * Checks how a text key or a prompt's file name turns into the one for the current language. The
 * language is an index into kLanguageCodes: the stored pick once the tests set its flag and id,
 * otherwise the match for the device code, with 13 (English) for a code that is not found. That
 * index picks the element of a key's array in MultiLanguage.plist, and the code at that index
 * names the voice folder. The tests change the store, the device code or the mounted files between
 * two calls and expect the second call to follow.
 */
#include "Classes/QelMultiLanguageString.h"

#include "Classes/GameLayer.h"
#include "tests/game/GameTestSupport.h"

namespace {

using gametest::GameTest;

class QelMultiLanguageStringTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // Answers in this fixture end in the index of the element read, so "Level-19" proves that
        // element 19 was used. Tests that need other files mount them over this choice.
        useResources("text");
    }
};

// An id is a position in this table, and stored picks and the plist's arrays use the same
// positions. Inserting or reordering a code would shift every id after it.
TEST(LanguageCodes, FixedOrderWithThreeBlankPrefixedCodes) {
    ASSERT_EQ(kLanguageCodes.size(), 55u);
    EXPECT_STREQ(kLanguageCodes[0], "ad");
    EXPECT_STREQ(kLanguageCodes[13], "en");
    EXPECT_STREQ(kLanguageCodes[19], "fr");
    EXPECT_STREQ(kLanguageCodes[22], " hr");
    EXPECT_STREQ(kLanguageCodes[31], " lv");
    EXPECT_STREQ(kLanguageCodes[49], " th");
    EXPECT_STREQ(kLanguageCodes[54], "zh");
}

// The match is exact, including case and blanks: "FR" misses "fr" and gets 13, and so does an
// empty code.
TEST(LanguageCodes, DeviceCodeMapping) {
    struct Case {
        const char* code;
        int id;
    } cases[] = {
        {"fr", 19},
        {"en", 13},
        {"ad", 0},
        {"zh", 54},
        {"ja", 26},
        {"pt", 38},
        {"de", 10},
        {"ar", 2},
        {"hi", 21},
        // The blank-prefixed codes can never match a device code.
        {"hr", 13},
        {"lv", 13},
        {"th", 13},
        {" hr", 22},
        // Not in the table at all.
        {"xx", 13},
        {"", 13},
        {"FR", 13},
    };
    for (const Case& c : cases) EXPECT_EQ(languageIDForCode(c.code), c.id) << '"' << c.code << '"';
}

TEST_F(QelMultiLanguageStringTest, DeviceLanguageWithoutStoredPick) {
    AppDelegate app;
    engine::Application::setDeviceLanguageCode("fr_FR");
    // The region part does not get in the way: "fr_FR" still gives 19.
    EXPECT_EQ(QelMultiLanguageString("Level"), "Level-19");
    EXPECT_EQ(LanguageID, 19);
    // The table holds " hr" with its blank, so plain "hr" falls back to 13 instead of reaching 22.
    engine::Application::setDeviceLanguageCode("hr");
    EXPECT_EQ(QelMultiLanguageString("Level"), "Level-13");
}

TEST_F(QelMultiLanguageStringTest, StoredPickIsAppliedByTheVeryNextLookup) {
    AppDelegate app;
    engine::Application::setDeviceLanguageCode("pt");
    EXPECT_EQ(QelMultiLanguageString("Level"), "Level-38");
    store().setBool("IsLocalAppLanguage", true);
    store().setInt("MyMultiLanguageID", 26);
    EXPECT_EQ(QelMultiLanguageString("Level"), "Level-26");
    EXPECT_EQ(LanguageID, 26);
    // The flag stays set, so changing the id alone is enough to move from 26 to 2.
    store().setInt("MyMultiLanguageID", 2);
    EXPECT_EQ(QelMultiLanguageString("Level"), "Level-2");
}

TEST_F(QelMultiLanguageStringTest, MissingKeyOrShortEntryFallsBackToEnglishThenTheKey) {
    AppDelegate app;
    engine::Application::setDeviceLanguageCode("fr");
    EXPECT_EQ(QelMultiLanguageString("Short"), "Short-13");  // no element 19
    EXPECT_EQ(QelMultiLanguageString("Tiny"), "Tiny");       // no English either
    EXPECT_EQ(QelMultiLanguageString("No Such Key"), "No Such Key");
    // A stored pick beyond every array behaves the same.
    store().setBool("IsLocalAppLanguage", true);
    store().setInt("MyMultiLanguageID", 9999);
    EXPECT_EQ(QelMultiLanguageString("Level"), "Level-13");
    // A negative id must not index in front of the array; it ends at element 13 just as 9999 does.
    store().setInt("MyMultiLanguageID", -1);
    EXPECT_EQ(QelMultiLanguageString("Level"), "Level-13");
}

TEST_F(QelMultiLanguageStringTest, MissingFileAnswersKeysWithOneLogLine) {
    useResources("level");  // no MultiLanguage.plist there
    EXPECT_EQ(QelMultiLanguageString("Level"), "Level");
    EXPECT_EQ(QelMultiLanguageString("Counter"), "Counter");
    // Two failed lookups leave one line, so a missing file does not fill the log with every text
    // drawn.
    EXPECT_EQ(countLogLines("MultiLanguage.plist"), 1);
}

TEST_F(QelMultiLanguageStringTest, NewlyMountedFileIsRead) {
    EXPECT_EQ(QelMultiLanguageString("Level"), "Level-13");
    // The first lookup has already read the old file. A table kept regardless of the search paths
    // would still answer "Level-13" here.
    engine::FileUtils::getInstance().setSearchPaths({gametest::fixture("text2")});
    EXPECT_EQ(QelMultiLanguageString("Level"), "Mounted-13");
}

// Prompts play from the language's folder where the pack has them and the shared file
// otherwise; a pack without "LanguageVoices" plays the shared files as it always did.
TEST_F(QelMultiLanguageStringTest, VoiceFilesComeFromTheLanguageFolderWhenThePackHasThem) {
    AppDelegate app;
    struct Case {
        const char* fixture;
        int language;  // stored pick
        const char* file;
        const char* plays;
    } cases[] = {
        {"voices", 19, "Appreciation1.mp3", "voices/fr/Appreciation1.mp3"},
        {"voices", 19, "LEVEL FAILED .mp3", "voices/fr/LEVEL FAILED .mp3"},
        {"voices", 2, "Vantorra.mp3", "voices/ar/Vantorra.mp3"},
        {"voices", 19, "WrongVocal2.mp3", "WrongVocal2.mp3"},      // French lacks it
        {"voices", 2, "Appreciation1.mp3", "Appreciation1.mp3"},   // Arabic lacks it
        {"voices", 13, "Appreciation1.mp3", "Appreciation1.mp3"},  // English: the shared set
        {"voices", 22, "Appreciation1.mp3", "Appreciation1.mp3"},  // " hr" names no folder
        {"voices", 9999, "Appreciation1.mp3", "Appreciation1.mp3"},
        {"voices-off", 19, "Appreciation1.mp3", "Appreciation1.mp3"},
        {"text", 19, "Appreciation1.mp3", "Appreciation1.mp3"},  // no Config.plist at all
    };
    store().setBool("IsLocalAppLanguage", true);
    for (const Case& c : cases) {
        // The pack changes between rows within one test, so the last two rows also show that
        // nothing found in "voices" is carried over.
        useResources(c.fixture);
        store().setInt("MyMultiLanguageID", c.language);
        EXPECT_EQ(QelVoiceFile(c.file), c.plays)
            << c.fixture << ", language " << c.language << ", " << c.file;
    }
}

TEST_F(QelMultiLanguageStringTest, AMissingVoiceIsLoggedOncePerLanguageAndTheSharedFilePlays) {
    AppDelegate app;
    useResources("voices");
    store().setBool("IsLocalAppLanguage", true);
    store().setInt("MyMultiLanguageID", 19);
    EXPECT_EQ(QelVoiceFile("WrongVocal2.mp3"), "WrongVocal2.mp3");
    EXPECT_EQ(QelVoiceFile("WrongVocal3.mp3"), "WrongVocal3.mp3");
    EXPECT_EQ(countLogLines("voices/fr/WrongVocal2.mp3"), 1);
    // WrongVocal3.mp3 is missing too but adds no line: the limit is one per language, not one per
    // file.
    EXPECT_EQ(countLogLines("voices/fr/"), 1);
    store().setInt("MyMultiLanguageID", 13);
    EXPECT_EQ(QelVoiceFile("WrongVocal2.mp3"), "WrongVocal2.mp3");
    // The one line counted is the French one from before.
    EXPECT_EQ(countLogLines("voices/"), 1);  // English has no folder to miss
}

// The game's prompts go through the lookup: the title's voice in a French session.
TEST_F(QelMultiLanguageStringTest, ThePlayedPromptIsTheLanguagesFile) {
    AppDelegate app;
    useResources("voices");
    store().setBool("IsLocalAppLanguage", true);
    store().setInt("MyMultiLanguageID", 19);
    GameLayer::playVoice("Appreciation1.mp3");
    GameLayer::playEffect("Other button.mp3");
    // The voice arrives with its folder in front, while the button's sound keeps the name it was
    // given.
    EXPECT_EQ(effectCalls("playEffect", "voices/fr/Appreciation1.mp3"), 1);
    EXPECT_EQ(effectCalls("playEffect", "Other button.mp3"), 1);
}

}  // namespace
