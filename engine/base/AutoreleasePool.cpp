#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Current.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Ref.h"

namespace engine {

AutoreleasePool& AutoreleasePool::getInstance() {
    return Current<AutoreleasePool>::require("AutoreleasePool::getInstance");
}

AutoreleasePool::~AutoreleasePool() {
    // What a release autoreleases goes too: the next pool is a fresh engine's.
    while (!objects_.empty()) clear();
}

void AutoreleasePool::addObject(Ref* object) {
    EngineThread::check("AutoreleasePool::addObject");
    if (object) objects_.push_back(object);
}

void AutoreleasePool::clear() {
    EngineThread::check("AutoreleasePool::clear");
    // A destructor may autorelease new objects; those wait for the next frame.
    std::vector<Ref*> drained;
    drained.swap(objects_);
    for (Ref* object : drained) object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
