/*
 * Takes the name and value snapshot from globalVariablesForDump twice, once after a reset and once
 * after two globals are changed, to show that a new call reads the current values. The checks go
 * by position, so the order of the names is fixed here too.
 */
#include "Classes/GlobalVariables.h"

#include <gtest/gtest.h>

namespace {

TEST(GlobalVariables, DumpListsEveryGlobalWithItsValue) {
    resetGlobalVariables();
    auto globals = globalVariablesForDump();
    std::vector<std::string> names;
    for (const auto& [name, value] : globals) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{
                         "LanguageID", "music", "sound_flag", "whichLevel", "WhichLevel",
                         "isIphone5", "I5_Width", "I5_Height", "iphone_width", "BTN_SCALE_X",
                         "ScalePixels", "isMultiLanguagePopupOpen", "isMainScreen", "isPauseScreen",
                         "stopTimer", "GlobalPoWerCall", "PlayArea_HUDLayer", "isplayArea"}));
    EXPECT_EQ(globals[0].second, engine::Value(10));
    EXPECT_EQ(globals[4].second, engine::Value(1));
    EXPECT_EQ(globals[10].second, engine::Value(100.0f));
    EXPECT_TRUE(globals[16].second.isNull());

    whichLevel = 7;
    PlayArea_HUDLayer = reinterpret_cast<HUDLayer*>(&whichLevel);  // only its being set is shown
    globals = globalVariablesForDump();
    EXPECT_EQ(globals[3].second, engine::Value(7));
    EXPECT_EQ(globals[16].second, engine::Value("HUDLayer"));
    // Sets the pointer back to null, so that no later test in the same process finds an int's
    // address in PlayArea_HUDLayer.
    resetGlobalVariables();
}

}  // namespace
