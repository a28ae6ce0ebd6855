// The best result of each level, kept in the key-value store when the pack switch
// "RecordProgress" is on (docs/data.md lists the keys). A win scores 1 to 3 stars by rules a
// player can read, and a better result replaces a worse one, never the other way: the stored
// stars and the stored best clock are each the best ever reached. Nothing is locked by it: a
// level not won yet plays like any other. Engine thread only.
#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

struct LevelRecord {
    bool won = false;
    int stars = 0;      // 1..3 once won
    int bestClock = 0;  // the most clock left at a win, in ticks of 0.1 s (0..1000)
};

// What the completed popup shows of one win.
struct LevelWin {
    int stars = 0;         // this win's stars
    int bestClock = 0;     // the best clock after it
    bool newBest = false;  // this win left more on the clock than any before (or was the first)
};

class LevelProgress {
  public:
    static constexpr const char* kSwitch = "RecordProgress";
    static constexpr int kMaxStars = 3;
    static constexpr int kClockMax = 1000;
    // Three stars need at least this much of the clock left (half of it).
    static constexpr int kThreeStarClock = 500;

    // Whether the pack keeps results ("Config.plist" switch).
    static bool isOn();

    // Stars of a win: 3 with no power used and at least half the clock left, 2 with at most
    // one power used, else 1.
    static int starsFor(int clockLeft, int powersUsed);

    // Level `level`'s stored result. A stored value that is not a number in its range (negative,
    // huge, text) reads as "not won", with one log line per key and process.
    static LevelRecord read(int level);
    // Stars of every level 1..20, added up.
    static int totalStars();

    // Keeps a win of `level` with `clockLeft` ticks on the clock after `powersUsed` powers:
    // written and flushed at once, so it reaches the disk with the frame's other changes.
    static LevelWin recordWin(int level, int clockLeft, int powersUsed);

    // --- how results look (completed popup, level selection) ----------------------------------
    static constexpr const char* kStarFull = "Progress_StarFull.png";
    static constexpr const char* kStarEmpty = "Progress_StarEmpty.png";
    static constexpr const char* kBestPill = "Progress_BestPill.png";
    static constexpr const char* kNewBestPill = "Progress_NewBest.png";
    // Three star sprites added to `parent` at z-order `z`, `gap` apart about `centre`, each at
    // `scale`: the first `stars` gold, the others hollow. Owned by parent's tree.
    static void addStars(engine::Node* parent, int stars, engine::Vec2 centre, float gap,
                         float scale, int z);
    // A label of `text` in the game's font and text colour, centred, at `fontSize` or smaller
    // so that it is at most `maxWidth` wide. Autoreleased.
    static engine::Label* fittedLabel(const std::string& text, float fontSize, float maxWidth);
    // "Best Time: 87.3 s" as the current language writes it, for a clock of 873 ticks.
    static std::string bestTimeText(int clock);

    // The store keys of level `level`.
    static const char* starsKeyPattern() { return "LevelStars%d"; }
    static const char* clockKeyPattern() { return "LevelBestClock%d"; }
};
