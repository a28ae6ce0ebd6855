// The instance of a service that the running engine owns. engine::Engine (engine/core/Engine.h)
// makes each of its members current as it builds it and lets go as it destroys it; the names
// the game calls (Director::getInstance(), FileUtils::getInstance(), ...) read it here. A test
// of one module alone makes just the services it needs current with Installed<T>.
#pragma once

#include <atomic>
#include <new>
#include <utility>

#include "engine/base/Assert.h"

namespace engine {

// Stops the program with a message that says what to do: `accessor` was called while no
// engine (or no Installed<T> of a test) owned the service it reaches.
[[noreturn]] void failNoEngine(const char* accessor);

template <class T>
class Current {
  public:
    // The current instance, or null between engines.
    static T* get() { return slot().load(std::memory_order_acquire); }
    // The current instance; stops with a message naming `accessor` when there is none.
    static T& require(const char* accessor) {
        T* instance = get();
        if (!instance) failNoEngine(accessor);
        return *instance;
    }

  private:
    template <class>
    friend class Installed;
    static std::atomic<T*>& slot() {
        static std::atomic<T*> instance{nullptr};
        return instance;
    }
};

// A service and its place as the current one, for as long as this lives. The place is taken
// before the service is built and given back after it is destroyed, so the service's own
// constructor and destructor (and what they call) still find it. An inner Installed<T>
// stands in for an outer one until it goes.
template <class T>
class Installed {
  public:
    template <class... Args>
    explicit Installed(Args&&... args)
        : previous_{Current<T>::slot().exchange(get(), std::memory_order_acq_rel)} {
        new (storage_) T(std::forward<Args>(args)...);
    }
    ~Installed() {
        ENGINE_ASSERT(Current<T>::get() == get(),
                      "Installed<T>: services go in the reverse order they came (an inner one "
                      "outlived an outer one)");
        get()->~T();  // before previous_ puts the old one back
    }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;

    T& operator*() { return *get(); }
    T* operator->() { return get(); }

  private:
    T* get() { return std::launder(reinterpret_cast<T*>(storage_)); }

    struct Restore {
        T* previous;
        ~Restore() { Current<T>::slot().store(previous, std::memory_order_release); }
    };
    Restore previous_;
    alignas(T) unsigned char storage_[sizeof(T)];
};

}  // namespace engine
