/*
 * Checks lines against the running engine's own set.
 */
#include "engine/base/ReportedOnce.h"

#include "engine/base/Current.h"

namespace engine {

bool ReportedOnce::first(const std::string& line) {
    ReportedOnce* told = Current<ReportedOnce>::get();
    if (!told) return true;
    std::lock_guard lock(told->mutex_);
    // One insert under the lock both tests and records, so racing threads get one true.
    return told->told_.insert(line).second;
}

}  // namespace engine
