/*
 * Creates touch listeners on the heap and returns them autoreleased.
 */
#include "engine/input/TouchListener.h"

namespace engine {

TouchListener* TouchListener::create() {
    return autoreleased(new TouchListener);
}

}  // namespace engine
