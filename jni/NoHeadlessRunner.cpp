// A build without the desktop host (a phone's) has no headless runner to offer a launcher.
#include "jni/HeadlessRunner.h"

#include "engine/base/Log.h"

int runHeadlessMain(int, char**) {
    engine::Log::write("spotdiff-jvm: this build has no headless runner (host/desktop)");
    return 2;
}
