// Command-line options shared by window mode, headless mode and the JVM launcher.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace spotdiff {

struct Options {
    bool headless = false;
    std::string script;     // file, or "-" for standard input; empty: none
    std::string resources;  // the pack; empty: the Resources folder beside the program
    std::string writable;   // store and saved pictures; empty: the per-user data folder
    std::string language;   // the device's two-letter language; empty: from the locale
    uint32_t seed = 1;
    int level = 0;  // > 0: start straight in that level's play scene
    // Window mode's renderer: "surface" (our software frames on the window's surface,
    // engine/render/sdl/SdlSurfaceRenderer), "sdl" (SDL's accelerated renderer, else its
    // software one), "software" (SDL's software renderer) or "gles" (engine/render/gles in an
    // SDL GL ES 2 context). Headless runs always draw in software.
    std::string renderer = "surface";
    // Window mode's first size in window units (the player may resize it after).
    int windowWidth = 1024;
    int windowHeight = 768;
    // Headless: the run's sound mixed by the OpenAL backend on a loopback device (no sound
    // device), 44.1 kHz 16-bit stereo, written to this WAV file at the end; empty: silent.
    std::string audioCapture;
    bool help = false;
};

// Parses argv (argv[0] is the program). On a bad option returns nothing and sets `error`.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);

const char* usageText();

// parseOptions for a program's main: prints the usage on --help (status 0) or a bad
// option (status 2) and returns nothing then.
std::optional<Options> parseOptionsOrExit(int argc, char** argv, int& exitStatus);

// The device language from the environment's locale (LC_ALL, LC_MESSAGES, LANG), "en" if none.
std::string languageFromEnvironment();

}  // namespace spotdiff
