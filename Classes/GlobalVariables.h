// The game's shared state: plain globals, one instance each, touched only on
// the engine thread (no locks). Screens include this to read and write them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Value.h"

class HUDLayer;

extern int LanguageID;      // current language id, 0..54 (see QelMultiLanguageString.h)
extern int music;           // 1: background music audible, 0: muted; never stored
extern int sound_flag;      // 1: effects and spoken prompts audible, 0: muted
extern int whichLevel;      // the level being played, 1..20
extern int WhichLevel;      // the level whose entries the level data files are read under: 1,
                            // or whichLevel in a pack with "PerLevelLayout" (gameConfig)
extern bool isIphone5;      // layout switch: screens squeeze themselves horizontally
extern int I5_Width;        // horizontal layout offset, design points
extern int I5_Height;       // vertical layout offset, design points
extern float iphone_width;  // horizontal layout offset, always 0
extern float BTN_SCALE_X;   // extra button scale factor, always 1.0
extern float ScalePixels;   // vertical view scale the host asked for, percent
extern bool isMultiLanguagePopupOpen;  // the language popup is open: screens ignore taps
extern bool isMainScreen;              // the title screen is the current screen
extern int isPauseScreen;              // pause state of the play scene
extern bool stopTimer;                 // the play clock is stopped
extern int GlobalPoWerCall;            // the power in progress, 0 for none
extern HUDLayer* PlayArea_HUDLayer;    // the current play scene's HUD; not owned
extern int isplayArea;                 // set by the pause popup on resume

// Every global above with its current value, in the order above, for the
// headless runner's dump. PlayArea_HUDLayer reads as null, or "HUDLayer" when set.
std::vector<std::pair<std::string, engine::Value>> globalVariablesForDump();

// Puts every global back to its initial value (a fresh process's), for tests
// and for the runner between runs.
void resetGlobalVariables();
