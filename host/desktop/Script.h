// The headless runner's script language: one command per line, '#' starts a
// comment. The whole script is parsed before anything runs, so a typo on the
// last line cannot leave a half-played run behind.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace spotdiff {

enum class ScriptOp {
    Wait,    // number = seconds, rounded up to whole frames of 1/60 s
    Frames,  // count
    Tap,     // x, y: down, one frame, up at the same point
    Down,
    Move,
    Up,
    Cancel,
    KeyBack,  // a release of the back key
    Key,      // count = engine::KeyCode of a zoom key: pressed and released
    Pinch,    // x, y: centre; x2: fingers' distance at first, y2: at last; number: seconds
    Drag,     // two fingers from (x, y) to (x2, y2), number: seconds
    Wheel,    // x, y; number: wheel notches
    Background,
    Foreground,
    Host,        // text = callback name, argument = optional text
    Screenshot,  // text = file
    Dump,        // text = file, or "-" for one line on standard output
    Quit,
};

struct ScriptCommand {
    ScriptOp op = ScriptOp::Quit;
    int line = 0;  // 1-based line in the script, for messages
    double number = 0;
    long count = 0;
    float x = 0, y = 0;
    float x2 = 0, y2 = 0;
    std::string text;
    std::optional<std::string> argument;
};

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;
    std::string error;  // empty on success; otherwise names the line
    bool ok() const { return error.empty(); }
};

// The longest a single `wait` or `frames` may run: a simulated day. Anything longer
// is a typo (or 1e300), and would keep the runner busy for good.
constexpr double kMaxWaitSeconds = 86400.0;
constexpr long kMaxFrames = 86400L * 60;
// A pinch's or a two-finger drag's fingers move for this long unless the line says (seconds),
// and at most kMaxGestureSeconds.
constexpr double kGestureSeconds = 0.3;
constexpr double kMaxGestureSeconds = 60.0;
// The two fingers of a drag are this far apart, side by side (design points); the touch ids of
// a gesture's fingers (a tap's finger has id 0).
constexpr float kDragFingerGap = 100.0f;
constexpr int kGestureFingers[2] = {1, 2};

// Parses a whole script; `source` names it in error messages.
ScriptParseResult parseScript(const std::string& text, const std::string& source = "script");

// Reads the script `name` names (a file, or "-" for standard input, called "stdin" in
// messages) and parses it into `script`. Returns the exit status: 0, or 2 after one line on
// standard error when it cannot be read or parsed.
int loadScript(const std::string& name, ScriptParseResult& script);

// Frames that `seconds` of game time take at 60 frames per second, rounded up.
long framesForSeconds(double seconds);

}  // namespace spotdiff
