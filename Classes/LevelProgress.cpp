/*
 * Scores a win and keeps the best result per level as two integers in the key-value store, then
 * builds the stars, labels and text that show it. recordWin reads the old record, merges the new
 * win into it, writes both keys and flushes. Each read goes through readInRange, so a damaged
 * value counts as no win and the next win overwrites it.
 */
#include "Classes/LevelProgress.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "Classes/QelMultiLanguageString.h"
#include "Classes/gameConfig.h"
#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {

// Bounds totalStars and must agree with Level_Selection::kLevelCount, from which the "n / 60"
// maximum is worked out.
constexpr int kLevels = 20;
constexpr const char* kFont = "GROBOLD.ttf";
constexpr engine::Color3B kTextColor{34, 42, 0};  // the HUD's labels' colour

// The pattern is used as the printf format, so it must hold exactly one %d: "LevelStars%d" with
// level 7 gives "LevelStars7".
std::string keyFor(const char* pattern, int level) {
    char key[48];
    std::snprintf(key, sizeof key, pattern, level);
    return key;
}

// The value under key as an integer within lo..hi, or false. A key never written is simply
// missing; anything else out of shape is told once.
bool readInRange(const std::string& key, int lo, int hi, int& out) {
    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    if (!store.hasKey(key)) return false;
    const std::string text = store.getString(key);
    long long value = 0;
    // The range is tested on the wide value, before the cast, so a huge number cannot wrap into a
    // valid int.
    if (engine::parseInteger(text, value) && value >= lo && value <= hi) {
        out = static_cast<int>(value);
        return true;
    }
    static std::set<std::string> told;
    if (told.insert(key).second)
        engine::Log::format(
            "LevelProgress: \"%s\" holds \"%.40s\", not %d..%d; the level reads as "
            "not won",
            key.c_str(), text.c_str(), lo, hi);
    return false;
}

}  // namespace

// Callers must ask this themselves: read and recordWin work on the store whatever the switch says.
bool LevelProgress::isOn() {
    return gameConfig::isPackSwitchOn(kSwitch);
}

// 500 ticks left with no power give 3 stars, 499 with no power give 2, 900 with one power give 2,
// and two powers give 1 whatever the clock.
int LevelProgress::starsFor(int clockLeft, int powersUsed) {
    if (powersUsed == 0 && clockLeft >= kThreeStarClock) return 3;
    return powersUsed <= 1 ? 2 : 1;
}

LevelRecord LevelProgress::read(int level) {
    LevelRecord record;
    int stars = 0, clock = 0;
    // Both keys must be sound: half a record is no record.
    const bool starsOk = readInRange(keyFor(starsKeyPattern(), level), 1, kMaxStars, stars);
    // Read even when the stars key has failed, so that each damaged key gets its own log line.
    const bool clockOk = readInRange(keyFor(clockKeyPattern(), level), 0, kClockMax, clock);
    if (starsOk && clockOk) record = {true, stars, clock};
    return record;
}

int LevelProgress::totalStars() {
    int total = 0;
    // A level not won reads as 0 stars, so the sum needs no test and stays within 0..60.
    for (int level = 1; level <= kLevels; ++level) total += read(level).stars;
    return total;
}

LevelWin LevelProgress::recordWin(int level, int clockLeft, int powersUsed) {
    const LevelRecord before = read(level);
    LevelWin win;
    win.stars = starsFor(clockLeft, powersUsed);
    // Clamped to the range read accepts; a value outside it would make the level read back as not
    // won.
    const int clock = std::clamp(clockLeft, 0, kClockMax);
    win.newBest = !before.won || clock > before.bestClock;
    win.bestClock = win.newBest ? clock : before.bestClock;
    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    // Stars and clock are merged separately and may come from different wins: 3 stars at 620
    // followed by a 1-star win at 700 leaves 3 and 700.
    store.setInt(keyFor(starsKeyPattern(), level), std::max(before.stars, win.stars));
    store.setInt(keyFor(clockKeyPattern(), level), win.bestClock);
    store.flush();
    return win;
}

void LevelProgress::addStars(engine::Node* parent, int stars, engine::Vec2 centre, float gap,
                             float scale, int z) {
    for (int i = 0; i < kMaxStars; ++i) {
        engine::Sprite* star = engine::Sprite::create(i < stars ? kStarFull : kStarEmpty);
        // i - 1 gives offsets of -gap, 0 and +gap, which centres the row only while kMaxStars is
        // 3.
        star->setPosition(centre.x + gap * static_cast<float>(i - 1), centre.y);
        star->setScale(scale);
        parent->addChild(star, z);
    }
}

engine::Label* LevelProgress::fittedLabel(const std::string& text, float fontSize, float maxWidth) {
    engine::Label* label =
        engine::Label::createWithTTF(text, kFont, fontSize, {}, engine::TextHAlignment::Center);
    label->setTextColor(kTextColor);
    // Some languages say it longer: the size shrinks until the words fit their pill.
    for (float size = fontSize; size > 8.0f && label->getContentSize().width > maxWidth;) {
        // One point at a time, down to a floor of 8 points.
        size -= 1.0f;
        label->setFontSize(size);
    }
    return label;
}

std::string LevelProgress::bestTimeText(int clock) {
    // Tenths are split with integer arithmetic: 1000 gives "100" and "0", 5 gives "0" and "5".
    std::string seconds = std::to_string(clock / 10) + QelMultiLanguageString("Decimal Point") +
                          std::to_string(clock % 10);
    std::string text = QelMultiLanguageString("Best Time: %s s");
    // Put in by hand, not by printf: the pattern is text from the pack.
    const std::size_t at = text.find("%s");
    // A translation without %s still shows the time, appended after a space.
    if (at == std::string::npos) return text + " " + seconds;
    return text.replace(at, 2, seconds);
}
