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
};

// Short stable name for logs and scripts ("back", "menu", ...).
const char* keyCodeName(KeyCode code);
// The inverse of keyCodeName; KeyCode::None for unknown names.
KeyCode keyCodeFromName(const char* name);

}  // namespace engine
