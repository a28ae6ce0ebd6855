// Intrusive reference counting for engine objects (nodes, actions, listeners,
// managers). A new object starts with one reference owned by whoever made it;
// factories hand that reference to the autorelease pool, so a `create()`
// result lives until the end of the frame unless someone retains it.
// Engine thread only.
#pragma once

#include <cstdint>

namespace engine {

class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Drops one reference; deletes the object when none is left.
    void release();
    // Queues one release for the end of the current frame; returns this.
    Ref* autorelease();
    uint32_t referenceCount() const { return refCount_; }

  protected:
    Ref() = default;

  private:
    uint32_t refCount_ = 1;
};

// Shorthand for factories: `return autoreleased(new T)`.
template <typename T>
T* autoreleased(T* object) {
    if (object) object->autorelease();
    return object;
}

}  // namespace engine
