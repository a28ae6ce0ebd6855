// The pictures each screen asks for while it is built and played (a level's own
// pictures aside: twenty levels' worth, of which a session plays a few), so that
// they can be decoded ahead of it: at the launch for the title screen and what
// follows it, and whenever a screen opens for the screens a player can reach from
// there. Nothing else in the pack is decoded ahead, and what the new list leaves
// out is dropped if it was decoded and not taken (see TextureCache).
#pragma once

#include <string>
#include <vector>

class ScreenPictures {
  public:
    enum class Screen { Title, LevelSelection, Play };

    // The pictures of a screen and of the panels and popups it opens (the title screen's
    // settings panel, the language popup, the play scene's pause, completed and failed
    // popups); the title screen's title is the current language's.
    static std::vector<std::string> of(Screen screen);
    // What to have decoded when `opened` opens: its own pictures and those of the screens a
    // player reaches from it in one step.
    static std::vector<std::string> ahead(Screen opened);
    // Hands ahead(opened) to the texture cache's warmer; for the play scene, with the
    // pictures of the level being played.
    static void warmAhead(Screen opened);
    // A level's own pictures (its background and both views' objects) that the pack holds.
    static std::vector<std::string> levelPictures(int level);
    // When a level is won, what its completed popup leads to: the next level's pictures
    // beside the play scene's and level selection's.
    static void warmAheadOfNextLevel(int level);
};
