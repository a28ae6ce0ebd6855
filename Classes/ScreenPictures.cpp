/*
 * Builds lists of picture file names and hands them to the texture cache, which decodes them in
 * the background. of() lists one screen's pictures, ahead() joins to them the lists of the screens
 * one step away, and the two warm functions add a level's numbered pictures before passing
 * everything on in a single call. Nothing is kept between calls: the lists follow LanguageID,
 * whichLevel and the pack's switches as they stand at that moment, so those must be set first.
 */
#include "Classes/ScreenPictures.h"

#include <algorithm>

#include "Classes/GlobalVariables.h"
#include "Classes/LanguageSelection.h"
#include "Classes/LevelCompleted.h"
#include "Classes/LevelFailed.h"
#include "Classes/LevelPause.h"
#include "Classes/LevelPopup.h"
#include "Classes/LevelProgress.h"
#include "Classes/Level_Selection.h"
#include "Classes/Main_Screen.h"
#include "Classes/QelMultiLanguageString.h"
#include "Classes/RoundFadeTransition.h"
#include "Classes/gameConfig.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"

namespace {

// Both ends are included, and a last below first adds nothing: "Power_" with 1 and 6 gives
// Power_1.png to Power_6.png.
void numbered(std::vector<std::string>& out, const char* prefix, int first, int last) {
    for (int i = first; i <= last; ++i) out.push_back(prefix + std::to_string(i) + ".png");
}

// The language popup opens over the title screen and over level selection.
void languagePopup(std::vector<std::string>& out) {
    out.insert(out.end(), {LevelPopup::kDimmerFile, "PopUp_Box.png", "PopUp_Close.png"});
    // Language ids start at 0, so the last picture is numbered one below the count.
    numbered(out, "Language_", 0, LanguageSelection::kLanguageCount - 1);
}

// Keeps the order of out and appends only names it lacks. Since out grows during the loop, a name
// repeated inside more is also added once; repeats already in out stay.
void addUnique(std::vector<std::string>& out, const std::vector<std::string>& more) {
    for (const std::string& name : more)
        if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
}

}  // namespace

std::vector<std::string> ScreenPictures::of(Screen screen) {
    std::vector<std::string> out;
    switch (screen) {
        case Screen::Title: {
            out = {"Start_ipad.png",
                   "Start_Play.png",
                   "Start_Multi.png",
                   "setting.png",
                   LevelPause::kSoundOnFile,
                   LevelPause::kSoundOffFile,
                   LevelPause::kVocalOnFile,
                   LevelPause::kVocalOffFile,
                   LevelPause::kShareFile,
                   "Particle_Sparkle.png",
                   RoundFadeTransition::kMaskFile};
            // The current language's title is found by difference: -1 is no language id, and a
            // title in the list for -1 that is absent from the list for LanguageID is the one to
            // decode. A changed LanguageID therefore needs a new call.
            const std::vector<std::string> others = Main_Screen::otherLanguagesTitles(LanguageID);
            for (const std::string& title : Main_Screen::otherLanguagesTitles(-1))
                if (std::find(others.begin(), others.end(), title) == others.end())
                    out.push_back(title);
            // English gets these two pictures by name, whatever the difference above yielded.
            if (LanguageID == kEnglishLanguageID)
                out.insert(out.end(), {"Title_Board.png", "Start_title.png"});
            languagePopup(out);
            break;
        }
        case Screen::LevelSelection:
            out = {"Start_ipad.png",
                   "Start_Multi.png",
                   "Next.png",
                   "Previous.png",
                   "Level_back.png",
                   "Particle_Sparkle.png",
                   RoundFadeTransition::kMaskFile};
            numbered(out, "Level_", 1, Level_Selection::kLevelCount);
            if (LevelProgress::isOn())
                out.insert(out.end(), {LevelProgress::kStarFull, LevelProgress::kStarEmpty,
                                       LevelProgress::kBestPill});
            languagePopup(out);
            break;
        case Screen::Play:
            out = {"PlayArea_BG.png",        "HUD_progressBar.png",  "BottomPanel.png",
                   "TopPanel.png",           "Pause_Button.png",     "Timer_Bg.png",
                   "CustomerNo_Bg.png",      "Progress_Bg.png",      "Progress_Green.png",
                   "Progress_Yellow.png",    "Progress_Red.png",     "Power_Circle_Big.png",
                   "Power_Circle_Small.png", "TouchHiddenPoint.png", "Diffence_Round.png",
                   "Wrong_Tap.png",          "Particle_Glow.png",    "Particle_Star.png",
                   "Particle_Sparkle.png",   "Particle_Confetti.png"};
            numbered(out, "Power_", 1, 6);
            // The popups over it.
            out.insert(
                out.end(),
                {LevelPopup::kDimmerFile, LevelPopup::kReplayFile, LevelPopup::kLevelMenuFile,
                 LevelPause::kBoardFile, LevelPause::kResumeFile, LevelPause::kShareFile,
                 LevelPause::kSoundOnFile, LevelPause::kSoundOffFile, LevelPause::kVocalOnFile,
                 LevelPause::kVocalOffFile, LevelCompleted::kBoardFile, LevelCompleted::kNextFile});
            // Goes through addUnique so that a failed board sharing its file with a popup above is
            // listed once.
            addUnique(out, {LevelFailed::kBoardFile});
            if (LevelProgress::isOn())
                out.insert(out.end(), {LevelProgress::kStarFull, LevelProgress::kStarEmpty,
                                       LevelProgress::kBestPill, LevelProgress::kNewBestPill});
            // The switch can be asked before a level has been loaded: isPackSwitchOn then reads
            // "Config.plist" itself.
            if (gameConfig::isPackSwitchOn("ShowMissedDifferences"))
                out.push_back("Missed_Round.png");
            break;
    }
    return out;
}

std::vector<std::string> ScreenPictures::ahead(Screen opened) {
    // The opened screen's own pictures come first and its neighbours' after them. Pictures the
    // screens share, such as Particle_Sparkle.png, are not listed a second time.
    std::vector<std::string> out = of(opened);
    switch (opened) {
        case Screen::Title:  // play leads to level selection
            addUnique(out, of(Screen::LevelSelection));
            break;
        case Screen::LevelSelection:  // a level, or back to the title screen
            addUnique(out, of(Screen::Play));
            addUnique(out, of(Screen::Title));
            break;
        case Screen::Play:  // the popups lead to another level or to level selection
            addUnique(out, of(Screen::LevelSelection));
            break;
    }
    return out;
}

std::vector<std::string> ScreenPictures::levelPictures(int level) {
    // For level 3 the names are PlayArea3_BG.png, then View3_MainObject1.png and so on, then
    // View3_OtherObject1.png and so on.
    std::vector<std::string> out = {"PlayArea" + std::to_string(level) + "_BG.png"};
    // As many objects as the pack has pictures for (the level data says how many it uses).
    for (const char* kind : {"MainObject", "OtherObject"}) {
        // At most 32 objects of a kind are looked for, which bounds the file checks.
        for (int n = 1; n <= 32; ++n) {
            std::string name =
                "View" + std::to_string(level) + "_" + kind + std::to_string(n) + ".png";
            // The first gap ends the kind, so object pictures must be numbered from 1 without
            // holes: with 1, 2 and 4 in the pack, only 1 and 2 are listed.
            if (!engine::FileUtils::getInstance().isFileExist(name)) break;
            out.push_back(std::move(name));
        }
    }
    return out;
}

void ScreenPictures::warmAhead(Screen opened) {
    std::vector<std::string> names = ahead(opened);
    // Its own level's too: a new list drops what it leaves out, and the scene asks for them next.
    if (opened == Screen::Play) addUnique(names, levelPictures(whichLevel));
    // One call with the joined list, because a second call would count as a new list and drop what
    // the first had asked for.
    engine::TextureCache::shared().warmInBackground(names);
}

void ScreenPictures::warmAheadOfNextLevel(int level) {
    std::vector<std::string> names = ahead(Screen::Play);
    // level is the one just won. The last level has no successor, so at kLevelCount only the
    // screens' pictures are warmed; one level earlier, the last level's are added.
    if (level < Level_Selection::kLevelCount) addUnique(names, levelPictures(level + 1));
    engine::TextureCache::shared().warmInBackground(names);
}
