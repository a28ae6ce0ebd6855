#include "Classes/gameConfig.h"

#include <climits>
#include <cstdint>
#include <string>

#include "Classes/GlobalVariables.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Plist.h"

namespace {

constexpr const char* kConfigFile = "Config.plist";
constexpr const char* kObjectFile = "AllObjectPosition.plist";
constexpr const char* kDifferenceFile = "DifferencePoint.plist";
constexpr const char* kAnimatedFile = "AnimatedObject.plist";
constexpr engine::Vec2 kMissingObject{10000.0f, 10000.0f};
constexpr engine::Vec2 kMissingDifference{100000.0f, 1000000.0f};

// What one Initialize loaded. The pointers look into the roots held here and are
// replaced together with them.
struct LoadedLevel {
    engine::Value config;
    engine::Value objectPositions;
    engine::Value differencePoints;
    engine::Value animatedObjects;
    const engine::Value* sets[2][2] = {{nullptr, nullptr}, {nullptr, nullptr}};  // [side][type]
    const engine::Value* levelDifferences = nullptr;
    const engine::Value* animatedLevel = nullptr;  // kept for the data designers; never read
};

LoadedLevel& loaded() {
    static LoadedLevel level;
    return level;
}

std::string levelKey(int level) {
    return "Level" + std::to_string(level);
}

// A pack opts into one layout per level with the bool "PerLevelLayout" in "Config.plist";
// without it every level reads the "Level1" entries, as packs made before it expect.
int levelToRead(const engine::Value& config) {
    const engine::Value* perLevel = config.find("PerLevelLayout");
    return perLevel && perLevel->asBool() ? whichLevel : 1;
}

// The level's entry of one level data file, and in key the name it was read under: a level
// the file has no entry for uses the file's "Level1" entry, with one line naming the file and
// the level.
const engine::Value* levelEntry(const engine::Value& root, const char* file, std::string& key) {
    key = levelKey(WhichLevel);
    if (!root.getMap()) return nullptr;
    const engine::Value* entry = root.find(key);
    if (entry || WhichLevel == 1) return entry;
    engine::Log::format("%s: no \"%s\"; level %d uses \"Level1\"", file, key.c_str(), WhichLevel);
    key = levelKey(1);
    return root.find(key);
}

std::string numbered(const char* prefix, int n) {
    return prefix + std::to_string(n);
}

// The root dictionary of a required data file, or null after one log line
// that names the file (a malformed file also gets the reader's own line).
engine::Value loadRequired(const char* name) {
    std::string path = engine::FileUtils::getInstance().fullPathForFilename(name);
    engine::Value root;
    if (!path.empty()) root = engine::readPlist(path);
    if (root.getMap()) return root;
    engine::Log::write(std::string(name) +
                       ": dictionary must be not nill (file missing or not a dictionary); "
                       "the level is built without it");
    return {};
}

// The dictionary under key in parent, or null; a required one that is missing is
// logged once, naming the file and the path to it.
const engine::Value* child(const engine::Value* parent, const char* key, const char* file,
                           const std::string& where, bool required) {
    if (!parent) return nullptr;
    const engine::Value* found = parent->find(key);
    if (found && found->getMap()) return found;
    if (required)
        engine::Log::write(std::string(file) + ": dictionary must be not nill (no \"" + where +
                           "\")");
    return nullptr;
}

const engine::Value* object(WhichSide side, ObjectType type, int n) {
    if ((side != Left && side != Right) || (type != MainObject && type != OtherObject))
        return nullptr;
    const engine::Value* set = loaded().sets[side][type];
    return set ? set->find(numbered("Object", n)) : nullptr;
}

engine::Vec2 positionOf(const engine::Value* entry, engine::Vec2 missing) {
    if (!entry) return missing;
    return {(*entry)["PositionX"].asFloat(), (*entry)["PositionY"].asFloat()};
}

engine::KeyValueStore& store() {
    return engine::KeyValueStore::shared();
}

}  // namespace

void gameConfig::Initialize() {
    reset();
    LoadedLevel& level = loaded();
    level.config = engine::Value(engine::readPlistDictionary(kConfigFile));
    WhichLevel = levelToRead(level.config);

    std::string key;
    level.objectPositions = loadRequired(kObjectFile);
    const engine::Value* levelObjects = levelEntry(level.objectPositions, kObjectFile, key);
    if (level.objectPositions.getMap() && (!levelObjects || !levelObjects->getMap())) {
        engine::Log::write(std::string(kObjectFile) + ": dictionary must be not nill (no \"" + key +
                           "\")");
        levelObjects = nullptr;
    }
    const engine::Value* left = child(levelObjects, "Left", kObjectFile, key + " > Left", true);
    const engine::Value* right = child(levelObjects, "Right", kObjectFile, key + " > Right", true);
    level.sets[Left][MainObject] =
        child(left, "MainObject", kObjectFile, key + " > Left > MainObject", true);
    level.sets[Left][OtherObject] =
        child(left, "OtherObject", kObjectFile, key + " > Left > OtherObject", true);
    level.sets[Right][MainObject] = child(right, "MainObject", kObjectFile, {}, false);
    level.sets[Right][OtherObject] = child(right, "OtherObject", kObjectFile, {}, false);

    level.differencePoints = loadRequired(kDifferenceFile);
    if (level.differencePoints.getMap()) {
        level.levelDifferences = levelEntry(level.differencePoints, kDifferenceFile, key);
        if (!level.levelDifferences || !level.levelDifferences->getMap()) {
            level.levelDifferences = nullptr;
            engine::Log::write("123456789");
            engine::Log::write(std::string(kDifferenceFile) +
                               ": dictionary must be not nill (no \"" + key + "\")");
        }
    }

    // Optional: a missing file is normal, so only the short note.
    if (engine::FileUtils::getInstance().isFileExist(kAnimatedFile))
        level.animatedObjects = engine::readPlist(kAnimatedFile);
    if (level.animatedObjects.getMap())
        level.animatedLevel = levelEntry(level.animatedObjects, kAnimatedFile, key);
    else
        engine::Log::write("animated has no Object");

    if (!store().getBool("isAppFirstTimeLaunched")) {
        store().setInt("CoinValue", 0);
        store().setBool("isAppFirstTimeLaunched", true);
        const engine::Value* amounts = level.config.find("Default_Power_Details");
        for (int n = 1; n <= totalNoOfPower(); ++n) {
            if (!amounts) break;
            const std::string power = numbered("Power", n);
            int amount = (*amounts)[power].asInt();
            // Amounts never go below 0 (AddPower keeps them there); a designer's typo must not
            // start a player in debt.
            if (amount < 0) {
                engine::Log::format("%s: Default_Power_Details > %s is %d; stored as 0",
                                    kConfigFile, power.c_str(), amount);
                amount = 0;
            }
            store().setInt(power, amount);
            store().flush();
        }
    }
}

int gameConfig::totalNoOfPower() {
    const engine::Value* amounts = loaded().config.find("Default_Power_Details");
    return amounts && amounts->getMap() ? static_cast<int>(amounts->size()) : 0;
}

int gameConfig::getPowerValue(int n) {
    return store().getInt(numbered("Power", n));
}

void gameConfig::AddPower(int n, int change) {
    const std::int64_t result = static_cast<std::int64_t>(getPowerValue(n)) + change;
    if (result < 0 || result > INT_MAX) return;
    store().setInt(numbered("Power", n), static_cast<int>(result));
    store().flush();
}

int gameConfig::noOfObjectInLevel(WhichSide side, ObjectType type) {
    int count = 0;
    while (object(side, type, count + 1)) ++count;
    return count;
}

engine::Vec2 gameConfig::getPositionOfObject(WhichSide side, ObjectType type, int n) {
    return positionOf(object(side, type, n), kMissingObject);
}

int gameConfig::getObjectZOrder(WhichSide side, ObjectType type, int n) {
    const engine::Value* entry = object(side, type, n);
    return entry ? (*entry)["ZOrder"].asInt() : 0;
}

engine::Vec2 gameConfig::getPositionDifferencePoint(int n) {
    const engine::Value* points = loaded().levelDifferences;
    return positionOf(points ? points->find(numbered("DifferencePoint", n)) : nullptr,
                      kMissingDifference);
}

bool gameConfig::isPackSwitchOn(const char* key) {
    const LoadedLevel& level = loaded();
    if (level.config.getMap()) {
        const engine::Value* on = level.config.find(key);
        return on && on->asBool();
    }
    // No log line for a pack without the file: its level build says so already.
    if (!engine::FileUtils::getInstance().isFileExist(kConfigFile)) return false;
    const engine::ValueMap config = engine::readPlistDictionary(kConfigFile);
    auto it = config.find(key);
    return it != config.end() && it->second.asBool();
}

void gameConfig::reset() {
    loaded() = LoadedLevel{};
}
