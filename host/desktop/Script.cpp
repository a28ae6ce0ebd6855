/*
 * Turns script text into a list of checked commands, or into one error that names the offending
 * line. loadScript fetches the text from a file or standard input and hands it to parseScript,
 * which takes each line through the same steps: cut the comment, split into words, match the first
 * word, check the rest, append a command. The number helpers at the top decide which numbers are
 * accepted at all, and each command then sets its own range. A caller sees either every command or
 * none, because the first bad line ends the parse and empties the list. Turning seconds into
 * frames is separate, so Wait commands still hold seconds.
 */
#include "host/desktop/Script.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>

#include "engine/base/Log.h"  // printable: the echo of a bad line
#include "engine/base/NumberText.h"
#include "engine/input/KeyCode.h"

namespace spotdiff {
namespace {

// Splits at any whitespace, '\r' included, so the last word of a line with CRLF endings carries no
// stray character.
std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

// Infinities and NaN are refused here, so the range checks in parseScript only ever compare finite
// values.
bool parseNumber(const std::string& s, double& out) {
    return engine::parseReal(s, out) && std::isfinite(out);
}

// Reads into a long long and compares before narrowing, as long has only 32 bits on some
// platforms.
bool parseCount(const std::string& s, long& out) {
    long long n = 0;
    if (!engine::parseInteger(s, n) || n < 0 || n > std::numeric_limits<long>::max()) return false;
    out = static_cast<long>(n);
    return true;
}

// Everything after the first `skip` words, with the original spacing kept, so
// file names and host arguments may contain blanks.
std::string restAfterWords(const std::string& line, int skip) {
    size_t pos = 0;
    for (int i = 0; i < skip; ++i) {
        // Each round moves pos to the start of a word, then to the blank behind it. For "host cb a
        // b" with skip 2, pos ends behind "cb" and the result is "a  b", both inner blanks kept.
        pos = line.find_first_not_of(" \t", pos);
        if (pos == std::string::npos) return {};
        pos = line.find_first_of(" \t", pos);
        if (pos == std::string::npos) return {};
    }
    pos = line.find_first_not_of(" \t", pos);
    if (pos == std::string::npos) return {};
    size_t end = line.find_last_not_of(" \t\r");
    return line.substr(pos, end - pos + 1);
}

}  // namespace

// 0.11 s is 6.6 frames and gives 7. The cast to long has no range check here; for a parsed `wait`,
// kMaxWaitSeconds keeps the result at 5184000 or less.
long framesForSeconds(double seconds) {
    if (seconds <= 0) return 0;
    // A hair of tolerance keeps "wait 0.1" at 6 frames despite binary fractions.
    return static_cast<long>(std::ceil(seconds * 60.0 - 1e-9));
}

ScriptParseResult parseScript(const std::string& text, const std::string& source) {
    ScriptParseResult result;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = raw;
        // The first '#' ends the line wherever it stands, with no quoting or escape, so file names
        // and host arguments cannot contain one. `raw` stays whole for the error message.
        if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::vector<std::string> w = splitWords(line);
        // Blank and comment-only lines give no command but have been counted, so reported line
        // numbers match the file.
        if (w.empty()) continue;

        ScriptCommand c;
        c.line = lineNo;
        const std::string& cmd = w[0];
        // Records the error but does not leave the loop: a branch must also set `good` to false,
        // and may go on filling `c`, which is then dropped.
        auto fail = [&](const std::string& why) {
            // Cut short and printable: the line (and the words quoted from it) may be
            // megabytes of anything.
            result.error = engine::Log::printable(source + ":" + std::to_string(lineNo) + ": " +
                                                  why + ": " + raw);
            result.commands.clear();
        };
        auto point = [&](ScriptOp op) {
            double x, y;
            if (w.size() != 3 || !parseNumber(w[1], x) || !parseNumber(w[2], y)) {
                fail("'" + cmd + "' needs X Y in design points");
                return false;
            }
            c.op = op;
            c.x = static_cast<float>(x);
            c.y = static_cast<float>(y);
            return true;
        };

        bool good = true;
        if (cmd == "wait") {
            if (w.size() != 2 || !parseNumber(w[1], c.number) || c.number < 0 ||
                c.number > kMaxWaitSeconds) {
                fail("'wait' needs a number of seconds from 0 to " +
                     std::to_string(static_cast<long>(kMaxWaitSeconds)) + " (a simulated day)");
                good = false;
            }
            c.op = ScriptOp::Wait;
        } else if (cmd == "frames") {
            if (w.size() != 2 || !parseCount(w[1], c.count) || c.count > kMaxFrames) {
                fail("'frames' needs a whole number from 0 to " + std::to_string(kMaxFrames) +
                     " (a simulated day)");
                good = false;
            }
            c.op = ScriptOp::Frames;
        } else if (cmd == "tap") {
            good = point(ScriptOp::Tap);
        } else if (cmd == "down") {
            good = point(ScriptOp::Down);
        } else if (cmd == "move") {
            good = point(ScriptOp::Move);
        } else if (cmd == "up") {
            good = point(ScriptOp::Up);
        } else if (cmd == "cancel") {
            good = point(ScriptOp::Cancel);
        } else if (cmd == "key") {
            // A missing or extra word becomes KeyCode::None, so it meets the same check as an
            // unknown name.
            const engine::KeyCode code =
                w.size() == 2 ? engine::keyCodeFromName(w[1].c_str()) : engine::KeyCode::None;
            if (code != engine::KeyCode::Back && !engine::isZoomKey(code)) {
                fail("'key' knows 'back', 'plus', 'minus' and 'zero'");
                good = false;
            }
            c.op = code == engine::KeyCode::Back ? ScriptOp::KeyBack : ScriptOp::Key;
            c.count = static_cast<long>(code);
        } else if (cmd == "pinch" || cmd == "drag") {
            // Four numbers and an optional duration: pinch X Y FROM TO [SECONDS],
            // drag X1 Y1 X2 Y2 [SECONDS].
            double v[5] = {0, 0, 0, 0, kGestureSeconds};
            // The word count is checked first because it bounds the loop: with six words i reaches
            // 5 and fills v[4], the last slot. With five words v[4] keeps kGestureSeconds.
            bool ok = w.size() == 5 || w.size() == 6;
            for (std::size_t i = 1; ok && i < w.size(); ++i) ok = parseNumber(w[i], v[i - 1]);
            // For a pinch these two are distances and must be above 0; for a drag they are the end
            // point, which may be zero or negative.
            if (ok && cmd == "pinch") ok = v[2] > 0 && v[3] > 0;
            if (!ok || v[4] <= 0 || v[4] > kMaxGestureSeconds) {
                fail(cmd == "pinch" ? "'pinch' needs X Y FROM TO [SECONDS]: the centre, the "
                                      "fingers' distance at first and at last (above 0)"
                                    : "'drag' needs X1 Y1 X2 Y2 [SECONDS]: where two fingers "
                                      "start and end");
                good = false;
            }
            c.op = cmd == "pinch" ? ScriptOp::Pinch : ScriptOp::Drag;
            c.x = static_cast<float>(v[0]);
            c.y = static_cast<float>(v[1]);
            c.x2 = static_cast<float>(v[2]);
            c.y2 = static_cast<float>(v[3]);
            c.number = v[4];
        } else if (cmd == "wheel") {
            double x, y, clicks;
            if (w.size() != 4 || !parseNumber(w[1], x) || !parseNumber(w[2], y) ||
                !parseNumber(w[3], clicks) || std::abs(clicks) > 1000) {
                fail("'wheel' needs X Y CLICKS (notches, positive away from the user)");
                good = false;
            }
            c.op = ScriptOp::Wheel;
            // When the check above fails early, some of x, y and clicks were never set, so they
            // are copied only on success.
            if (good) {
                c.x = static_cast<float>(x);
                c.y = static_cast<float>(y);
                c.number = clicks;
            }
        } else if (cmd == "background" || cmd == "foreground" || cmd == "quit") {
            if (w.size() != 1) {
                fail("'" + cmd + "' takes no arguments");
                good = false;
            }
            c.op = cmd == "background"   ? ScriptOp::Background
                   : cmd == "foreground" ? ScriptOp::Foreground
                                         : ScriptOp::Quit;
        } else if (cmd == "host") {
            if (w.size() < 2) {
                fail("'host' needs a callback name");
                good = false;
            }
            c.op = ScriptOp::Host;
            if (good) {
                c.text = w[1];
                std::string arg = restAfterWords(line, 2);
                // `argument` stays unset when nothing follows the name, so a script cannot pass an
                // empty one.
                if (!arg.empty()) c.argument = arg;
            }
        } else if (cmd == "screenshot" || cmd == "dump") {
            c.op = cmd == "dump" ? ScriptOp::Dump : ScriptOp::Screenshot;
            c.text = restAfterWords(line, 1);
            // A std::string can hold a NUL byte, but a C file call would stop reading the name
            // there and use a shorter one.
            if (c.text.empty() || c.text.find('\0') != std::string::npos) {
                fail("'" + cmd + "' needs a file name (without NUL bytes)");
                good = false;
            }
        } else {
            fail("unknown command '" + cmd + "'");
            good = false;
        }
        if (!good) return result;
        result.commands.push_back(std::move(c));
    }
    return result;
}

// If the file cannot be opened, `script` is left as it was; after a parse error it holds the
// message and no commands.
int loadScript(const std::string& name, ScriptParseResult& script) {
    std::stringstream text;
    if (name == "-") {
        // Reads up to the end of input before parsing starts. Empty input is no error: it gives a
        // script without commands and status 0.
        text << std::cin.rdbuf();
    } else {
        std::ifstream in(name, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "spotdiff: cannot read script %s\n", name.c_str());
            return 2;
        }
        text << in.rdbuf();
    }
    script = parseScript(text.str(), name == "-" ? "stdin" : name);
    if (!script.ok()) {
        std::fprintf(stderr, "spotdiff: %s\n", script.error.c_str());
        return 2;
    }
    return 0;
}

}  // namespace spotdiff
