// XML property lists: reading them into Values (through libxml2) and writing
// Values back out. Reading never throws and never crashes on hostile bytes:
// anything wrong gives an empty result and one log line that names the file and
// the fault (a file's fault is told once, however often the file is read).
#pragma once

#include <string>
#include <string_view>

#include "engine/base/Value.h"

namespace engine {

// Deepest container nesting accepted; deeper input is reported as malformed.
inline constexpr int kPlistMaxDepth = 64;

// Parses a property list held in memory. sourceName only appears in the log line.
// Element mapping: dict -> Map, array -> Vector, string -> String, integer -> Int
// (Double when it does not fit 32 bits), real -> Double, true/false -> Bool,
// date -> String (its ISO 8601 text), data -> String holding the decoded bytes.
// Returns null on any fault, after one log line.
Value parsePlist(std::string_view bytes, std::string_view sourceName = "<memory>");

// Reads the file found for name through FileUtils (absolute paths work too).
// Null when it is missing, unreadable or malformed, with one log line the first
// time that fault of that file is met (later reads of the same bad file are quiet).
Value readPlist(std::string_view name);

// The root dictionary of the file; empty when missing, malformed or when the root
// is not a dictionary (logged as readPlist does).
ValueMap readPlistDictionary(std::string_view name);

// The root array of the file; empty (logged as readPlist does) in the same cases.
ValueVector readPlistArray(std::string_view name);

// The XML text of a property list whose root is value. Null entries are left out
// of dictionaries and written as empty strings in arrays; Float and Double are
// both written as real; strings that are not valid XML text (bad UTF-8, control
// characters) are written as data so that they read back byte for byte.
std::string plistToXml(const Value& value);

// Writes plistToXml(value) to path, atomically (temporary file, sync, rename).
// False, with one log line, when it cannot.
[[nodiscard]] bool writePlist(const Value& value, const std::string& path);

}  // namespace engine
