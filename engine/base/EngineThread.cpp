/*
 * Keeps the id of the one engine thread in an atomic that any thread may compare itself with, and
 * ends the program with a message when a rule is broken. A claim returns the id it replaced and
 * release puts that back, so nested claims must be released in reverse order.
 */
#include "engine/base/EngineThread.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/base/Assert.h"
#include "engine/base/Current.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

// The default id belongs to no running thread and stands for "none claimed".
std::atomic<std::thread::id> gEngineThread{};

// Into the log and onto standard error even when a test silenced the log's echo.
[[noreturn]] void stop(const std::string& line) {
    Log::write(line);
    std::fprintf(stderr, "%s\n", line.c_str());
    std::abort();
}

}  // namespace

std::thread::id EngineThread::claim() {
    const std::thread::id before =
        gEngineThread.exchange(std::this_thread::get_id(), std::memory_order_acq_rel);
    // Checked after the exchange: a clash stops a debug build, while a release build lets the new
    // claim stand.
    ENGINE_ASSERT(before == std::thread::id() || before == std::this_thread::get_id(),
                  "an engine was built on one thread while another thread's engine runs; one "
                  "engine thread at a time: destroy the first engine before the next starts");
    return before;
}

void EngineThread::release(std::thread::id before) {
    gEngineThread.store(before, std::memory_order_release);
}

void EngineThread::handOver() {
    std::thread::id owner = gEngineThread.load(std::memory_order_acquire);
    if (owner == std::thread::id()) return;
    // Replaces the owner only if it is still the one read above; if a release cleared it in
    // between, the exchange fails and the thread stays unclaimed.
    gEngineThread.compare_exchange_strong(owner, std::this_thread::get_id(),
                                          std::memory_order_acq_rel);
}

bool EngineThread::isCurrent() {
    const std::thread::id owner = gEngineThread.load(std::memory_order_acquire);
    return owner == std::thread::id() || owner == std::this_thread::get_id();
}

void EngineThread::failOffThread(const char* call) {
    stop(std::string(call) +
         " runs on the engine thread only and was called from another one; hand the work to "
         "the engine thread with engine::Engine::post (or Director::runOnMainThread)");
}

void failAssertion(const char* file, int line, const char* condition, const char* what) {
    stop(std::string(file) + ":" + std::to_string(line) + ": " + what + " (" + condition +
         " is false)");
}

void failNoEngine(const char* accessor) {
    stop(std::string(accessor) +
         ": no engine is running; build an engine::Engine first (a host owns one for its "
         "session, a test its fixture; a test of one module makes what it needs current with "
         "engine::Installed<T>)");
}

}  // namespace engine
