// The pool that owns the one reference of freshly created objects until the
// Director drains it at the end of every frame. The running engine owns it. Engine thread only.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
  public:
    // The running engine's pool.
    static AutoreleasePool& getInstance();

    AutoreleasePool() = default;
    // Releases what is left, as clear() does.
    ~AutoreleasePool();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    // Takes over one reference of `object`; it is released at the next clear().
    void addObject(Ref* object);
    // Releases every object added so far (objects added while clearing are kept for next time).
    void clear();
    std::size_t size() const { return objects_.size(); }
    bool contains(const Ref* object) const;

  private:
    std::vector<Ref*> objects_;
};

}  // namespace engine
