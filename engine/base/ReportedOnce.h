// Faults that would repeat (a missing picture every time a screen is rebuilt, a bad file at
// every read) are told once per engine run: the running engine owns the set of what was told.
// Safe to call from any thread.
#pragma once

#include <mutex>
#include <set>
#include <string>

namespace engine {

class ReportedOnce {
  public:
    // True the first time the running engine sees `line`, false after; always true while no
    // engine runs, so a fault is never swallowed.
    static bool first(const std::string& line);

  private:
    std::mutex mutex_;
    std::set<std::string> told_;
};

}  // namespace engine
