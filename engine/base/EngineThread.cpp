#include "engine/base/EngineThread.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/base/Current.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

std::atomic<std::thread::id> gEngineThread{};

// Into the log and onto standard error even when a test silenced the log's echo.
[[noreturn]] void stop(const std::string& line) {
    Log::write(line);
    std::fprintf(stderr, "%s\n", line.c_str());
    std::abort();
}

}  // namespace

void EngineThread::claim() {
    gEngineThread.store(std::this_thread::get_id(), std::memory_order_release);
}

void EngineThread::release() {
    gEngineThread.store(std::thread::id(), std::memory_order_release);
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

void failNoEngine(const char* accessor) {
    stop(std::string(accessor) +
         ": no engine is running; build an engine::Engine first (a host owns one for its "
         "session, a test its fixture; a test of one module makes what it needs current with "
         "engine::Installed<T>)");
}

}  // namespace engine
