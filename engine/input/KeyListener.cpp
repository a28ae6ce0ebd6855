/*
 * Creates key listeners on the heap and returns them autoreleased.
 */
#include "engine/input/KeyListener.h"

namespace engine {

KeyListener* KeyListener::create() {
    return autoreleased(new KeyListener);
}

}  // namespace engine
