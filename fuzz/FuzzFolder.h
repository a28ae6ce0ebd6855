// The folder a fuzz target writes into: made once under /tmp, removed when libFuzzer
// leaves (it leaves through exit()), so a run leaves nothing behind. Never the default
// writable folder: that is where a real player's progress is.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

// Call once, from LLVMFuzzerInitialize; aborts if no folder can be made.
inline std::string makeFuzzFolder() {
    static char folder[] = "/tmp/spotdiff-fuzz-XXXXXX";
    if (!mkdtemp(folder)) {
        std::perror("mkdtemp");
        std::abort();
    }
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    });
    return folder;
}
