/*
 * Turns the command line into an Options value, and finds a default language in the environment.
 * parseOptions() walks the arguments once and stops at the first mistake, leaving its text in
 * error. parseOptionsOrExit() wraps it for a main function: it prints the mistake or the help and
 * hands back an exit status. An empty result from it means the program should return that status
 * without starting.
 */
#include "host/desktop/Options.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/base/NumberText.h"

namespace spotdiff {

// The level range, the renderer names and the option names are written again in parseOptions(), so
// a change to one must be made in both.
const char* usageText() {
    return "usage: spotdiff [--headless --script FILE|-] [options]\n"
           "  --headless           run without a window (needs --script)\n"
           "  --script FILE        run the commands in FILE ('-' reads standard input)\n"
           "  --resources DIR      the resource pack (default: Resources beside the program)\n"
           "  --writable DIR       where the store and saved pictures go\n"
           "  --language CODE      the device's two-letter language (default: from the locale)\n"
           "  --seed N             seed of the random source (default 1)\n"
           "  --level N            start straight in level N (1..20)\n"
           "  --renderer NAME      window mode's renderer: surface (default: our software frames\n"
           "                       on the window's surface, only what changed), sdl (SDL's\n"
           "                       accelerated one, else its software one), software (SDL's),\n"
           "                       gles (our GL ES 2 renderer in an SDL GL ES 2 context)\n"
           "  --size WxH           window mode's first size (default 1024x768)\n"
           "  --audio-capture FILE headless: mix the run's sound (OpenAL, no device) into a WAV "
           "file\n"
           "  --help               this text\n"
           "Scripts and dumps: docs/scripting.md\n";
}

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options o;
    // Accepts a whole number from lo to hi, both included. The range is checked on the wide type
    // before narrowing, and out is left alone on failure.
    auto number = [&](const char* text, long lo, long hi, long& out) {
        long long n = 0;
        if (!engine::parseInteger(text, n) || n < lo || n > hi) return false;
        out = static_cast<long>(n);
        return true;
    };
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the following argument as the value and moves i past it, so the loop does not read
        // it as an option. Whatever it looks like it is taken, which is how '-' reaches --script.
        // As the last argument an option has no value, and error is set here, so callers only
        // return.
        auto next = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = "option " + arg + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        std::string v;
        long n = 0;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on after --help, so a mistake later in the line is still reported in
            // place of the help.
            o.help = true;
        } else if (arg == "--script") {
            if (!next(o.script)) return std::nullopt;
        } else if (arg == "--resources") {
            if (!next(o.resources)) return std::nullopt;
        } else if (arg == "--writable") {
            if (!next(o.writable)) return std::nullopt;
        } else if (arg == "--language") {
            if (!next(o.language)) return std::nullopt;
        } else if (arg == "--seed") {
            if (!next(v)) return std::nullopt;
            // The upper limit is the largest 32-bit unsigned value, so the cast below loses
            // nothing.
            if (!number(v.c_str(), 0, 4294967295L, n)) {
                error = "--seed needs a whole number from 0 to 4294967295, not '" + v + "'";
                return std::nullopt;
            }
            o.seed = static_cast<uint32_t>(n);
        } else if (arg == "--size") {
            if (!next(v)) return std::nullopt;
            const std::size_t x = v.find('x');
            long w = 0, h = 0;
            // Splits at the first 'x': "1024x768" gives 1024 and 768. The test for a missing 'x'
            // must come first, since the substrings depend on its position. "32x600" is refused
            // because 32 is below the minimum of 64.
            if (x == std::string::npos || !number(v.substr(0, x).c_str(), 64, 16384, w) ||
                !number(v.substr(x + 1).c_str(), 64, 16384, h)) {
                error = "--size needs WIDTHxHEIGHT, each from 64 to 16384, not '" + v + "'";
                return std::nullopt;
            }
            o.windowWidth = int(w);
            o.windowHeight = int(h);
        } else if (arg == "--level") {
            if (!next(v)) return std::nullopt;
            if (!number(v.c_str(), 1, 20, n)) {
                error = "--level needs a level from 1 to 20, not '" + v + "'";
                return std::nullopt;
            }
            o.level = static_cast<int>(n);
        } else if (arg == "--audio-capture") {
            if (!next(o.audioCapture)) return std::nullopt;
        } else if (arg == "--renderer") {
            if (!next(o.renderer)) return std::nullopt;
            // Checked here so that a misspelt name stops the program at once, with the choices
            // listed.
            if (o.renderer != "surface" && o.renderer != "sdl" && o.renderer != "software" &&
                o.renderer != "gles") {
                error = "--renderer is surface, sdl, software or gles, not '" + o.renderer + "'";
                return std::nullopt;
            }
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    // Checked after the loop, so --script may come before or after --headless. With --help no
    // script is needed, and an empty script name counts as none.
    if (o.headless && o.script.empty() && !o.help) {
        error = "--headless needs --script FILE (or - for standard input)";
        return std::nullopt;
    }
    return o;
}

// Despite its name it does not end the process. exitStatus is written only when the result is
// empty: 2 for a bad command line, 0 for help. Otherwise it keeps the caller's value.
std::optional<Options> parseOptionsOrExit(int argc, char** argv, int& exitStatus) {
    std::string error;
    std::optional<Options> options = parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "spotdiff: %s\n%s", error.c_str(), usageText());
        exitStatus = 2;
        return std::nullopt;
    }
    if (options->help) {
        // Help that was asked for goes to standard output, while the usage printed after a mistake
        // goes to standard error.
        std::fputs(usageText(), stdout);
        exitStatus = 0;
        return std::nullopt;
    }
    return options;
}

std::string languageFromEnvironment() {
    // In the order of precedence POSIX gives these variables. A value that names no language does
    // not end the search: with LC_ALL=C and LANG=de_DE.UTF-8 the result is "de".
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        // "C", "C.UTF-8" and "POSIX" name no language; real locales start with one.
        if (!v || std::strlen(v) < 2 || !std::isalpha(static_cast<unsigned char>(v[0])) ||
            !std::isalpha(static_cast<unsigned char>(v[1])) || std::strncmp(v, "POSIX", 5) == 0)
            continue;
        // A third letter means a longer code, such as "fil_PH", whose first two letters would name
        // a different language. Reading v[2] is within bounds because the length is at least 2,
        // and there it may be the closing zero.
        if (v[2] != '\0' && std::isalpha(static_cast<unsigned char>(v[2]))) continue;
        return std::string(v, 2);
    }
    return "en";
}

}  // namespace spotdiff
