// Keys the hosts can report. Back is the phone's back button (Escape on the desktop).
#pragma once

namespace engine {

enum class KeyCode {
    None = 0,
    Back,
    Menu,
    Enter,
    Space,
    Left,
    Right,
    Up,
    Down,
    Other,
    // A desktop keyboard's zoom keys ('+' or '=', '-', '0'), which the play scene uses to zoom
    // where the pack allows it. Screens that take any key as "back" leave these alone.
    Plus,
    Minus,
    Zero,
};

// Whether code is one of the zoom keys (Plus, Minus, Zero).
bool isZoomKey(KeyCode code);

// Short stable name for logs and scripts ("back", "menu", ...).
const char* keyCodeName(KeyCode code);
// The inverse of keyCodeName; KeyCode::None for unknown names.
KeyCode keyCodeFromName(const char* name);

}  // namespace engine
