// What the three level popups (pause, level completed, level failed) share: a
// layer over the play layer whose pictures are image items, each alone in its
// own menu so that it is centred on the menu's position; a two-label title on
// the board picture; the slide-in of the board and buttons; and the ways out of
// the play scene. The popup's own input switches come from GameLayer; its touch
// listener claims every touch without acting, and the full-window dimmer item
// swallows whatever no button takes, so nothing reaches the play layer beneath.
// Engine thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Classes/GameLayer.h"

namespace engine {
class Label;
class Menu;
class MenuItemImage;
class Ref;
class Scene;
}  // namespace engine

class PlayArea;

class LevelPopup : public GameLayer {
  public:
    // Pictures every level popup uses.
    static constexpr const char* kDimmerFile = "Complete_PopupBg.png";
    static constexpr const char* kReplayFile = "LevelComplete_Reply.png";
    static constexpr const char* kLevelMenuFile = "LevelComplete_Menu.png";
    static constexpr const char* kTitleFont = "GROBOLD.ttf";
    // How far the board and buttons start above their places (design points, times sy) and
    // how long they take to drop in (seconds).
    static constexpr float kSlideDistance = 800.0f;
    static constexpr float kSlideSeconds = 0.3f;

    // Tags and z-orders of the popups on the play layer.
    static constexpr int kPauseTag = 121314;
    static constexpr int kPauseZOrder = 15000000;
    static constexpr int kFailedTag = 2373;
    static constexpr int kEndZOrder = 1000000;  // completed and failed popups

    // Adds `popup` to `layer` at (0, 0) with the z-order and tag given (kInvalidTag: none),
    // then, with the isIphone5 layout, squeezes it horizontally by 0.18 of its scale about its
    // left edge and moves it 100 points to the right, which keeps it centred on the window.
    // Nothing when either is null.
    static void addToLayer(engine::Node* layer, LevelPopup* popup, int zOrder, int tag);

    // A new level selection scene, autoreleased.
    static engine::Scene* levelSelectionScene();

  protected:
    LevelPopup() = default;

    // Image item showing `file` in both states, scaled (sx, sy), with `callback` (null: no
    // action), alone in a new menu at `position` that is added to this layer. Returns the
    // item; `menuOut` receives its menu.
    engine::MenuItemImage* addButton(const std::string& file, engine::Vec2 position,
                                     std::function<void(engine::Ref*)> callback,
                                     engine::Menu** menuOut);
    // The two-label title on the board: the back label at (W / 2, H / 1.43) of the board's
    // picture in RGB (34, 42, 0), then the front label at (W / 2, H / 1.45) in RGB (102, 0, 0),
    // both `text` in GROBOLD.ttf at `fontSize`, no fixed dimensions, right-aligned, added to
    // `board` in that order.
    static void addTitle(engine::MenuItemImage* board, const std::string& text, float fontSize,
                         engine::Label** backOut, engine::Label** frontOut);
    // Lifts each menu by kSlideDistance * sy (all of them first), then drops them back in
    // the given order over kSlideSeconds.
    static void slideIn(const std::vector<engine::Menu*>& liftOrder,
                        const std::vector<engine::Menu*>& dropOrder);
    // The play layer this popup lies on (its parent), or null.
    PlayArea* parentPlayArea() const;
};
