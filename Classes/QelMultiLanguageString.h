// Localised text: every label the game shows in the player's language comes
// from "MultiLanguage.plist" through QelMultiLanguageString. The language is a
// number, LanguageID: the index of the text in each entry's array.
#pragma once

#include <array>
#include <string>
#include <string_view>

// The language codes in id order; id 13 ("en") is the default. Ids 22, 31 and 49
// are stored with a leading blank, so no device code ever selects them.
inline constexpr std::array<const char*, 55> kLanguageCodes = {
    "ad", "af", "ar", "be",  "bg", "bn", "bs", "ca",  "cs",  "da", "de", "el", "em", "en",
    "eo", "es", "et", "fa",  "fi", "fr", "he", "hi",  " hr", "hu", "id", "it", "ja", "ka",
    "kn", "ko", "lt", " lv", "mk", "mr", "nl", "no",  "pa",  "pl", "pt", "px", "ro", "ru",
    "sk", "sl", "sq", "sr",  "sv", "ta", "te", " th", "tr",  "uk", "ur", "vi", "zh"};

inline constexpr int kEnglishLanguageID = 13;

// The id whose code equals code exactly (first in id order), or 13 when none does.
int languageIDForCode(std::string_view code);

// The id of the device's language (engine::Application's current language code).
int getDeviceLanguageID();

// The language the game uses now: the player's stored pick ("IsLocalAppLanguage",
// "MyMultiLanguageID") when there is one, else the device's. Also sets LanguageID.
int chooseLanguageID();

// The text for key (an English label) in the current language; chooses the
// language afresh first, so a pick made a moment ago is seen. A key the file
// lacks, or an entry too short for the language, gives the entry's English text,
// or the key itself when there is none. Engine thread.
std::string QelMultiLanguageString(std::string_view key);

// The recording to play for the spoken prompt `file` (a name the game plays, such as
// "Appreciation3.mp3") in the current language: "voices/<code>/<file>", <code> the language's
// two-letter code, when the pack turns language voices on (bool "LanguageVoices" in
// "Config.plist") and has that file; otherwise `file`, the shared recording, which is also
// English's own. A language that lacks a recording gets one log line naming it, the first
// time. Engine thread.
std::string QelVoiceFile(const std::string& file);

// Forgets the parsed "MultiLanguage.plist" and the voice switch read from "Config.plist"
// (tests; a newly mounted archive is noticed without this, because both are kept per
// resolved file).
void clearMultiLanguageCache();
