/*
 * Creates multi-touch listeners on the heap and hands them out autoreleased.
 */
#include "engine/input/MultiTouchListener.h"

namespace engine {

MultiTouchListener* MultiTouchListener::create() {
    return autoreleased(new MultiTouchListener);
}

}  // namespace engine
