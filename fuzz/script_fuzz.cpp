// The headless runner's scripts are typed by people: any text parses or is refused.
// A refused script runs nothing, with a message that names the line and stays short
// and printable; an accepted one runs, each command stepping exactly the frames the
// script language gives it (scripts of more than four seconds are only parsed, and
// screenshots and dumps go to one file of our own whatever name they give).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "fuzz/FuzzFolder.h"
#include "engine/io/FileUtils.h"
#include "host/desktop/HeadlessRunner.h"
#include "host/desktop/Options.h"
#include "host/desktop/Script.h"
#include "host/desktop/Session.h"

namespace {

constexpr long kMostFramesRun = 240;
std::string folder;
// Never destroyed: its shutdown at exit would run after the engine's statics are gone.
spotdiff::Session* session = nullptr;

long framesOf(const spotdiff::ScriptCommand& c) {
    using spotdiff::ScriptOp;
    switch (c.op) {
        case ScriptOp::Wait:
            return spotdiff::framesForSeconds(c.number);
        case ScriptOp::Frames:
            return c.count;
        case ScriptOp::Tap:
            return 2;
        case ScriptOp::Down:
        case ScriptOp::Move:
        case ScriptOp::Up:
        case ScriptOp::Cancel:
        case ScriptOp::KeyBack:
        case ScriptOp::Host:
            return 1;
        default:
            return 0;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setEchoToStderr(false);
    spotdiff::Options options;
    options.headless = true;
    options.resources = SPOTDIFF_SOURCE_DIR "/Resources";
    folder = makeFuzzFolder();
    options.writable = folder;
    options.language = "en";
    session = new spotdiff::Session(options, false);
    if (!session->launch()) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    spotdiff::ScriptParseResult r = spotdiff::parseScript(text, "fuzz.script");
    if (!r.ok()) {
        if (!r.commands.empty()) std::abort();  // a refused script runs nothing
        if (r.error.rfind("fuzz.script:", 0) != 0) std::abort();
        for (unsigned char c : r.error)
            if (c < 0x20 || c == 0x7F) std::abort();
        if (r.error.size() > 2 * engine::Log::kMaxLineBytes) std::abort();
        return 0;
    }
    long expected = 0;
    for (spotdiff::ScriptCommand& c : r.commands) {
        if (c.op == spotdiff::ScriptOp::Quit) break;
        expected += framesOf(c);
        if (c.op == spotdiff::ScriptOp::Screenshot || c.op == spotdiff::ScriptOp::Dump)
            c.text = folder + "/out";
    }
    if (expected > kMostFramesRun) return 0;
    spotdiff::HeadlessRunner runner(*session);
    long stepped = 0;
    runner.setFrameHook([&] { ++stepped; });
    runner.run(r.commands);
    if (stepped != expected) std::abort();  // an accepted script runs as written
    // A mounted folder from the script must not outlive it.
    engine::FileUtils::getInstance().setSearchPaths({});
    engine::Log::clear();
    return 0;
}
