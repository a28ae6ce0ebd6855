/*
 * Creates mouse listeners on the heap and hands them out autoreleased.
 */
#include "engine/input/MouseListener.h"

namespace engine {

MouseListener* MouseListener::create() {
    return autoreleased(new MouseListener);
}

}  // namespace engine
