/*
 * Holds the one definition of each shared global, plus a dump and a reset that cover the same set.
 * The starting values are written twice, at the definitions and in resetGlobalVariables, and the
 * dump lists the names by hand, so a new global or a changed default has to be entered in each
 * place that uses it.
 */
#include "Classes/GlobalVariables.h"

int LanguageID = 10;
int music = 1;
int sound_flag = 1;
// Starts at 0, outside the 1..20 of real levels, while WhichLevel starts at 1, an entry the data
// files can be read under.
int whichLevel = 0;
int WhichLevel = 1;
bool isIphone5 = false;
int I5_Width = 0;
int I5_Height = 0;
float iphone_width = 0.0f;
float BTN_SCALE_X = 1.0f;
float ScalePixels = 100.0f;
bool isMultiLanguagePopupOpen = false;
bool isMainScreen = false;
int isPauseScreen = 0;
bool stopTimer = false;
int GlobalPoWerCall = 0;
HUDLayer* PlayArea_HUDLayer = nullptr;
int isplayArea = 0;

std::vector<std::pair<std::string, engine::Value>> globalVariablesForDump() {
    return {
        {"LanguageID", LanguageID},
        {"music", music},
        {"sound_flag", sound_flag},
        {"whichLevel", whichLevel},
        {"WhichLevel", WhichLevel},
        {"isIphone5", isIphone5},
        {"I5_Width", I5_Width},
        {"I5_Height", I5_Height},
        {"iphone_width", iphone_width},
        {"BTN_SCALE_X", BTN_SCALE_X},
        {"ScalePixels", ScalePixels},
        {"isMultiLanguagePopupOpen", isMultiLanguagePopupOpen},
        {"isMainScreen", isMainScreen},
        {"isPauseScreen", isPauseScreen},
        {"stopTimer", stopTimer},
        {"GlobalPoWerCall", GlobalPoWerCall},
        {"PlayArea_HUDLayer", PlayArea_HUDLayer ? engine::Value("HUDLayer") : engine::Value()},
        {"isplayArea", isplayArea},
    };
}

void resetGlobalVariables() {
    LanguageID = 10;
    music = 1;
    sound_flag = 1;
    whichLevel = 0;
    WhichLevel = 1;
    isIphone5 = false;
    I5_Width = 0;
    I5_Height = 0;
    iphone_width = 0.0f;
    BTN_SCALE_X = 1.0f;
    ScalePixels = 100.0f;
    isMultiLanguagePopupOpen = false;
    isMainScreen = false;
    isPauseScreen = 0;
    stopTimer = false;
    GlobalPoWerCall = 0;
    // Only forgets the pointer: the HUD is not deleted here.
    PlayArea_HUDLayer = nullptr;
    isplayArea = 0;
}
