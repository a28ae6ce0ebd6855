#include "Classes/QelMultiLanguageString.h"

#include <mutex>
#include <set>

#include "Classes/GlobalVariables.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Plist.h"

namespace {

constexpr const char* kTextFile = "MultiLanguage.plist";

// The parsed file, kept with the path it came from: mounting the resource
// archive changes which file the name finds, and that must be read afresh.
struct TextCache {
    std::mutex mutex;
    bool loaded = false;
    std::string path;
    engine::ValueMap entries;
};

TextCache& cache() {
    static TextCache instance;
    return instance;
}

constexpr const char* kConfigFile = "Config.plist";
constexpr const char* kVoicesKey = "LanguageVoices";
constexpr const char* kVoiceFolder = "voices/";

// Whether the pack has voices per language, read once per resolved "Config.plist"; and the
// languages already reported for a missing recording. Engine thread only, as the sounds are.
struct VoiceSwitch {
    bool loaded = false;
    std::string path;
    bool on = false;
    std::set<std::string> reported;
};

VoiceSwitch& voiceSwitch() {
    static VoiceSwitch instance;
    return instance;
}

bool languageVoicesOn() {
    VoiceSwitch& v = voiceSwitch();
    std::string path = engine::FileUtils::getInstance().fullPathForFilename(kConfigFile);
    if (!v.loaded || path != v.path) {
        v.loaded = true;
        v.path = path;
        v.on = false;
        // A missing or broken file is gameConfig's to report; here it just means no voices.
        if (!path.empty()) {
            engine::Value config = engine::readPlist(path);
            const engine::Value* key = config.getMap() ? config.find(kVoicesKey) : nullptr;
            v.on = key && key->asBool();
        }
    }
    return v.on;
}

// The text at index of an entry's array, if the entry has one there.
const engine::Value* textAt(const engine::Value& entry, int index) {
    const engine::ValueVector* texts = entry.getVector();
    // The sign test comes before the cast, since a negative index would wrap to a huge size. A
    // stored language pick is not range-checked before it gets here.
    if (!texts || index < 0 || static_cast<std::size_t>(index) >= texts->size()) return nullptr;
    return &(*texts)[static_cast<std::size_t>(index)];
}

}  // namespace

int languageIDForCode(std::string_view code) {
    // The whole code must match: "fr" gives 19, but "fr-CA" falls through to 13.
    for (std::size_t id = 0; id < kLanguageCodes.size(); ++id)
        if (code == kLanguageCodes[id]) return static_cast<int>(id);
    return kEnglishLanguageID;
}

int getDeviceLanguageID() {
    engine::Application* app = engine::Application::getInstance();
    return languageIDForCode(app ? app->getCurrentLanguageCode() : std::string("en"));
}

int chooseLanguageID() {
    LanguageID = getDeviceLanguageID();
    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    if (store.getBool("IsLocalAppLanguage")) LanguageID = store.getInt("MyMultiLanguageID");
    return LanguageID;
}

std::string QelMultiLanguageString(std::string_view key) {
    const int language = chooseLanguageID();
    TextCache& c = cache();
    std::lock_guard lock(c.mutex);
    std::string path = engine::FileUtils::getInstance().fullPathForFilename(kTextFile);
    if (!c.loaded || path != c.path) {
        // Set even when the file is missing, so the failure is logged once per path and not for
        // every label.
        c.loaded = true;
        c.path = path;
        c.entries.clear();
        if (path.empty())
            engine::Log::write(std::string(kTextFile) + ": not found; labels show their keys");
        else
            c.entries = engine::readPlistDictionary(path);  // logs its own fault
    }
    auto it = c.entries.find(key);
    if (it == c.entries.end()) return std::string(key);
    // The pointers reach into the cached entries, so the lock must be held until the string is
    // copied out.
    if (const engine::Value* text = textAt(it->second, language)) return text->asString();
    if (const engine::Value* text = textAt(it->second, kEnglishLanguageID)) return text->asString();
    return std::string(key);
}

std::string QelVoiceFile(const std::string& file) {
    const int language = chooseLanguageID();
    // English is the shared set itself.
    if (language == kEnglishLanguageID || language < 0 ||
        static_cast<std::size_t>(language) >= kLanguageCodes.size())
        return file;
    const std::string code = kLanguageCodes[static_cast<std::size_t>(language)];
    // The blank-prefixed codes name no folder.
    if (code.size() != 2 || code[0] == ' ' || !languageVoicesOn()) return file;
    std::string localised = kVoiceFolder + code + "/" + file;
    if (engine::FileUtils::getInstance().isFileExist(localised)) return localised;
    // Once per language: a language without voices of its own would otherwise say so at
    // every prompt.
    if (voiceSwitch().reported.insert(code).second)
        engine::Log::write(localised +
                           ": not in the pack; prompts in this language play the "
                           "shared recordings where theirs are missing");
    return file;
}

void clearMultiLanguageCache() {
    TextCache& c = cache();
    {
        std::lock_guard lock(c.mutex);
        c.loaded = false;
        c.path.clear();
        c.entries.clear();
    }
    voiceSwitch() = VoiceSwitch{};
}
