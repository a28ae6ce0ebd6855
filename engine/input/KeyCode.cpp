/*
 * Maps key codes to their text names and back through one table, scanned linearly in both
 * directions, and tells zoom keys apart.
 */
#include "engine/input/KeyCode.h"

#include <cstring>

namespace engine {
namespace {

struct KeyName {
    KeyCode code;
    const char* name;
};

// A code without a row here prints as "none" and its name cannot be parsed, so each new KeyCode
// needs one. Names match exactly, case included.
constexpr KeyName kNames[] = {
    {KeyCode::None, "none"},   {KeyCode::Back, "back"},   {KeyCode::Menu, "menu"},
    {KeyCode::Enter, "enter"}, {KeyCode::Space, "space"}, {KeyCode::Left, "left"},
    {KeyCode::Right, "right"}, {KeyCode::Up, "up"},       {KeyCode::Down, "down"},
    {KeyCode::Other, "other"}, {KeyCode::Plus, "plus"},   {KeyCode::Minus, "minus"},
    {KeyCode::Zero, "zero"},
};

}  // namespace

bool isZoomKey(KeyCode code) {
    return code == KeyCode::Plus || code == KeyCode::Minus || code == KeyCode::Zero;
}

const char* keyCodeName(KeyCode code) {
    for (const KeyName& k : kNames) {
        if (k.code == code) return k.name;
    }
    return "none";
}

KeyCode keyCodeFromName(const char* name) {
    if (!name) return KeyCode::None;
    for (const KeyName& k : kNames) {
        if (std::strcmp(k.name, name) == 0) return k.code;
    }
    return KeyCode::None;
}

}  // namespace engine
