// The level configuration: the one place that reads the level data files
// ("Config.plist", "AllObjectPosition.plist", "DifferencePoint.plist",
// "AnimatedObject.plist") and keeps the player's power amounts in the store.
// Static operations and state only; engine thread only.
#pragma once

#include "engine/base/Geometry.h"

// Which view of a level; the values are part of the interface.
enum WhichSide : int { Left = 0, Right = 1 };
// Which object set of a view.
enum ObjectType : int { MainObject = 0, OtherObject = 1 };

class gameConfig {
  public:
    // Reloads all four data files (replacing what an earlier call loaded) and, on
    // the first call after installation, stores the starting power amounts. A
    // file or required dictionary that cannot be loaded is logged once, naming
    // it, and the queries then answer their defaults. The level entries are read
    // under "Level1", or, when "Config.plist" holds "PerLevelLayout" true, under
    // the level being played (whichLevel, copied to WhichLevel); a file without
    // that level's entry gives its "Level1" entry and one log line.
    static void Initialize();

    // Number of powers: the entries of "Default_Power_Details"; 0 before Initialize.
    static int totalNoOfPower();
    // Amount of power n (1-based) the player holds; 0 when never stored.
    static int getPowerValue(int n);
    // Adds change to power n's amount when the result stays within 0..INT_MAX;
    // otherwise leaves it alone.
    static void AddPower(int n, int change);

    // Objects in the set: the last n of the unbroken run "Object1", "Object2", ...
    static int noOfObjectInLevel(WhichSide side, ObjectType type);
    // Object n's position in design points; (10000, 10000) when it is missing.
    static engine::Vec2 getPositionOfObject(WhichSide side, ObjectType type, int n);
    // Object n's drawing order within its view; 0 when it is missing.
    static int getObjectZOrder(WhichSide side, ObjectType type, int n);
    // Difference n's centre in design points; (100000, 1000000) when it is missing.
    static engine::Vec2 getPositionDifferencePoint(int n);

    // A bool switch of "Config.plist" that turns on behaviour of our own beyond the original
    // game ("ShowMissedDifferences", "RecordProgress", "PinchZoom"); false when the key or the
    // file is missing, so a pack without it plays as before. Reads what Initialize loaded, or
    // the file itself before the first Initialize (level selection, the title screen).
    static bool isPackSwitchOn(const char* key);

    // Drops everything loaded, as before the first Initialize (tests).
    static void reset();
};
