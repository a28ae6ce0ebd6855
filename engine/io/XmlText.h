// Small helpers for writing XML text by hand (the plist writer, the store file).
#pragma once

#include <string>
#include <string_view>

namespace engine {

class XmlText {
  public:
    // Whether text is strict UTF-8 made only of characters XML 1.0 allows.
    static bool isValid(std::string_view text);
    // Appends text with &, <, >, " and carriage returns escaped, so that it reads
    // back byte for byte (a parser would turn a bare CR into LF). text must be valid.
    // In an attribute, tabs and line feeds are escaped too (parsers turn them
    // into blanks there).
    static void appendEscaped(std::string& out, std::string_view text, bool attribute = false);
    // text made fit for one log line: control characters and bytes of broken
    // UTF-8 become '?'.
    static std::string printable(std::string_view text);
};

}  // namespace engine
