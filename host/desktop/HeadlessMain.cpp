#include "host/desktop/HeadlessMain.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "host/desktop/HeadlessRunner.h"
#include "host/desktop/Options.h"
#include "host/desktop/Script.h"
#include "host/desktop/Session.h"

namespace spotdiff {

bool readScript(const std::string& name, std::string& text) {
    std::stringstream buf;
    if (name == "-") {
        buf << std::cin.rdbuf();
    } else {
        std::ifstream in(name, std::ios::binary);
        if (!in) return false;
        buf << in.rdbuf();
    }
    text = buf.str();
    return true;
}

}  // namespace spotdiff

int runHeadlessMain(int argc, char** argv) {
    using namespace spotdiff;
    int status = 0;
    std::optional<Options> options = parseOptionsOrExit(argc, argv, status);
    if (!options) return status;
    std::string text;
    if (!readScript(options->script, text)) {
        std::fprintf(stderr, "spotdiff: cannot read script %s\n", options->script.c_str());
        return 2;
    }
    ScriptParseResult script =
        parseScript(text, options->script == "-" ? "stdin" : options->script);
    if (!script.ok()) {
        std::fprintf(stderr, "spotdiff: %s\n", script.error.c_str());
        return 2;
    }
    Session session(*options, false);
    if (!session.launch()) {
        std::fprintf(stderr, "spotdiff: the game did not start\n");
        return 1;
    }
    HeadlessRunner runner(session);
    status = runner.run(script.commands);
    session.shutdown();
    return status;
}
