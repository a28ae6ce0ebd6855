#include "host/desktop/HeadlessMain.h"

#include <cstdio>

#include "host/desktop/HeadlessRunner.h"
#include "host/desktop/Options.h"
#include "host/desktop/Script.h"
#include "host/desktop/Session.h"
#include "jni/HeadlessRunner.h"  // the JVM launcher calls this same function

int runHeadlessMain(int argc, char** argv) {
    using namespace spotdiff;
    int status = 0;
    std::optional<Options> options = parseOptionsOrExit(argc, argv, status);
    if (!options) return status;
    ScriptParseResult script;
    if (int failed = loadScript(options->script, script)) return failed;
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
