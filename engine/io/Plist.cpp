/*
 * Turns XML property lists into Value trees and back again. On reading, bytes become a libxml2
 * tree, whose root and single top value are checked before a recursive parser walks the elements
 * and builds the Values from the leaves up. The first fault stops the walk and travels up as false
 * plus one error text, which the public functions log before they return something empty. Writing
 * recurses over the Value the same way, appending to one string that is then stored atomically.
 */
#include "engine/io/Plist.h"

#include <charconv>
#include <limits>

#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/base/ReportedOnce.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Base64.h"
#include "engine/io/FileUtils.h"
#include "engine/io/XmlDocument.h"
#include "engine/io/XmlText.h"

namespace engine {
namespace {

using Node = _xmlNode;

bool isBlank(std::string_view s) {
    return trimBlanks(s).empty();
}

// The null case is a plist element with nothing in it: it parses without a fault, so the callers
// that need a container have to report it here.
std::string rootIsNot(const Value& root, const char* wanted) {
    if (root.isNull()) return "holds no value";
    return std::string("the root is ") + Value::typeName(root.getType()) + ", not " + wanted;
}

// Integers that do not fit 32 bits keep their magnitude as a double.
bool parseInteger(std::string_view text, Value& out) {
    std::string_view s = trimBlanks(text);
    bool negative = false;
    // The sign is taken off by hand because from_chars accepts no plus at all, and no minus for an
    // unsigned type.
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    int base = 10;
    // Needs a digit after the prefix: a bare "0x" stays decimal, stops at the x and is refused
    // below. With the sign already gone, "-0x10" gives -16.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    if (s.empty() || s.front() == '+' || s.front() == '-') return false;
    unsigned long long magnitude = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
    // Must come before the range check. On overflow from_chars still moves end past all the
    // digits, so trailing junk such as "12abc" is refused here whatever the size of the number.
    if (end != s.data() + s.size()) return false;
    // More than 64 bits: decimal text is read again as a double, so 18446744073709551616 is still
    // accepted, while hexadecimal of that size is refused.
    if (ec == std::errc::result_out_of_range) {
        double d = 0;
        if (base != 10 || !parseReal(s, d)) return false;
        out = Value(negative ? -d : d);
        return true;
    }
    if (ec != std::errc()) return false;
    constexpr auto kMax = static_cast<unsigned long long>(std::numeric_limits<int>::max());
    if (!negative && magnitude <= kMax) {
        out = Value(static_cast<int>(magnitude));
    } else if (negative && magnitude <= kMax + 1) {
        out = Value(static_cast<int>(-static_cast<long long>(magnitude)));
    } else {
        // A double is exact only up to 2^53, so 9007199254740993 comes out as 9007199254740992.
        double d = static_cast<double>(magnitude);
        out = Value(negative ? -d : d);
    }
    return true;
}

// Serves one document. error has a meaning only after parseValue has returned false; since every
// caller then returns at once, the fault found first is the one that stays.
class Parser {
  public:
    std::string error;

    // Expects an element node. The top value has depth 1 and each container passes depth + 1 to
    // its children, leaves included: an empty array at depth 64 is accepted, but a string inside
    // it would be at 65 and is refused.
    bool parseValue(const Node* node, int depth, Value& out) {
        if (depth > kPlistMaxDepth) {
            return failAt(node, "nested deeper than " + std::to_string(kPlistMaxDepth));
        }
        std::string_view tag = XmlDocument::name(node);
        if (tag == "dict") return parseDict(node, depth, out);
        if (tag == "array") return parseArray(node, depth, out);
        if (tag == "true" || tag == "false") {
            std::string text;
            if (!leaf(node, text)) return false;
            // Blank text is let through, so a true or false element written as an open and a close
            // tag with a line break between them still counts.
            if (!isBlank(text)) return failAt(node, "<" + std::string(tag) + "/> holds text");
            out = Value(tag == "true");
            return true;
        }
        std::string text;
        if (tag == "string" || tag == "date") {
            if (!leaf(node, text)) return false;
            // The text is kept exactly as it stands, blanks included, and a date is not checked
            // for its form.
            out = Value(std::move(text));
            return true;
        }
        if (tag == "integer") {
            if (!leaf(node, text)) return false;
            if (!parseInteger(text, out)) return badLeaf(node, text, "an integer");
            return true;
        }
        if (tag == "real") {
            if (!leaf(node, text)) return false;
            double d = 0;
            if (!parseReal(text, d)) return badLeaf(node, text, "a number");
            out = Value(d);
            return true;
        }
        if (tag == "data") {
            if (!leaf(node, text)) return false;
            std::string bytes;
            if (!Base64::decode(text, bytes)) return failAt(node, "<data> is not valid base64");
            out = Value(std::move(bytes));
            return true;
        }
        return failAt(node, "unknown element <" + std::string(tag) + ">");
    }

  private:
    // Always returns false, so that a caller can record the fault and leave in one statement.
    bool failAt(const Node* node, const std::string& what) {
        error = "line " + std::to_string(XmlDocument::line(node)) + ": " + what;
        return false;
    }

    bool badLeaf(const Node* node, std::string_view text, const char* expected) {
        // Keeps a log line short however long the text is. The cut counts bytes, so it may split a
        // multi-byte character; the check below then replaces the whole excerpt.
        std::string shown(trimBlanks(text).substr(0, 40));
        if (!XmlText::isValid(shown)) shown = "unreadable text";
        return failAt(node, "<" + std::string(XmlDocument::name(node)) + "> holds '" + shown +
                                "', not " + expected);
    }

    bool leaf(const Node* node, std::string& text) {
        std::string why;
        if (XmlDocument::leafText(node, text, why)) return true;
        return failAt(node, why);
    }

    // Only white space and comments may sit between the children of a container.
    bool checkNonElement(const Node* container, const Node* child) {
        if (XmlDocument::isBlankOrComment(child)) return true;
        return failAt(container, "stray text or entity inside <" +
                                     std::string(XmlDocument::name(container)) + ">");
    }

    // Walks the siblings in pairs, a key and then the next element as its value. out is assigned
    // only once the whole dictionary has been read.
    bool parseDict(const Node* node, int depth, Value& out) {
        ValueMap map;
        const Node* c = XmlDocument::firstChild(node);
        while (c) {
            if (!XmlDocument::isElement(c)) {
                if (!checkNonElement(node, c)) return false;
                c = XmlDocument::next(c);
                continue;
            }
            if (XmlDocument::name(c) != "key") {
                return failAt(
                    c, "<" + std::string(XmlDocument::name(c)) + "> where a <key> was expected");
            }
            std::string key;
            if (!leaf(c, key)) return false;
            const Node* v = XmlDocument::next(c);
            // Takes the next element whatever its name. Two keys in a row therefore send the
            // second one to parseValue, which refuses it as an unknown element.
            while (v && !XmlDocument::isElement(v)) {
                if (!checkNonElement(node, v)) return false;
                v = XmlDocument::next(v);
            }
            // Reported at the key, as there is no value node to take a line number from.
            if (!v) return failAt(c, "key '" + key + "' has no value");
            Value value;
            if (!parseValue(v, depth + 1, value)) return false;
            map.insert_or_assign(std::move(key), std::move(value));  // a repeated key: last wins
            c = XmlDocument::next(v);
        }
        out = Value(std::move(map));
        return true;
    }

    bool parseArray(const Node* node, int depth, Value& out) {
        ValueVector items;
        for (const Node* c = XmlDocument::firstChild(node); c; c = XmlDocument::next(c)) {
            if (!XmlDocument::isElement(c)) {
                if (!checkNonElement(node, c)) return false;
                continue;
            }
            Value value;
            if (!parseValue(c, depth + 1, value)) return false;
            items.push_back(std::move(value));
        }
        out = Value(std::move(items));
        return true;
    }
};

// On success out holds the root value, on failure error holds the reason. Expects out to come in
// null, since the early returns leave it alone.
bool parseInto(std::string_view bytes, Value& out, std::string& error) {
    auto doc = XmlDocument::parse(bytes, error);
    if (!doc) return false;
    const Node* root = doc->root();
    if (XmlDocument::name(root) != "plist") {
        error = "the root element is <" + std::string(XmlDocument::name(root)) + ">, not <plist>";
        return false;
    }
    const Node* first = nullptr;
    for (const Node* c = XmlDocument::firstChild(root); c; c = XmlDocument::next(c)) {
        if (XmlDocument::isElement(c)) {
            // A second value is refused before the first one is parsed, so nothing is built for
            // such a document.
            if (first) {
                error = "line " + std::to_string(XmlDocument::line(c)) +
                        ": <plist> holds more than one value";
                return false;
            }
            first = c;
        } else if (!XmlDocument::isBlankOrComment(c)) {
            error = "stray text or entity inside <plist>";
            return false;
        }
    }
    // An empty plist element is valid and means null. plistToXml writes a null root in this form,
    // so it reads back as null.
    if (!first) {
        out = Value();
        return true;
    }
    Parser parser;
    if (!parser.parseValue(first, 1, out)) {
        error = parser.error;
        out = Value();
        return false;
    }
    return true;
}

// Logs every time, unlike logFileFault. It serves parsing from memory and failed writes.
void logFault(std::string_view source, const std::string& what) {
    Log::write(XmlText::printable("Plist '" + std::string(source) + "': " + what));
}

// Files are read again and again (a particle effect for every tap, the level data for every
// level), so a bad file would repeat its line each time: each fault of each file is told once.
void logFileFault(std::string_view source, const std::string& what) {
    std::string line = XmlText::printable("Plist '" + std::string(source) + "': " + what);
    if (ReportedOnce::first(line)) Log::write(line);
}

// The file's root value, with its full path in source for later log lines.
bool loadFile(std::string_view name, Value& out, std::string& source) {
    // source starts as the name asked for and becomes the full path once the file is found, so
    // later messages name the file actually read.
    source = std::string(name);
    std::string path = FileUtils::getInstance().fullPathForFilename(name);
    if (path.empty()) {
        logFileFault(name, "not found in the search paths");
        return false;
    }
    source = path;
    std::string bytes, error;
    if (!FileUtils::readFile(path, bytes, error)) {
        logFileFault(path, "cannot read: " + error);
        return false;
    }
    if (!parseInto(bytes, out, error)) {
        logFileFault(path, error);
        return false;
    }
    return true;
}

void writeIndent(std::string& out, int depth) {
    out.append(static_cast<std::size_t>(depth), '\t');
}

// Writes whole lines: each call adds its own indent and ends with a line break, so callers must
// not indent first. A container's closing tag returns to depth, with its contents one tab deeper.
void writeValue(std::string& out, const Value& v, int depth) {
    writeIndent(out, depth);
    switch (v.getType()) {
        case Value::Type::Null:
            // Inside an array the empty string keeps the later items at their index. It reads back
            // as an empty string, not as null.
            out += "<string></string>\n";
            return;
        case Value::Type::Bool:
            out += v.asBool() ? "<true/>\n" : "<false/>\n";
            return;
        case Value::Type::Int:
            out += "<integer>" + v.asString() + "</integer>\n";
            return;
        case Value::Type::Float:
        case Value::Type::Double:
            out += "<real>" + v.asString() + "</real>\n";  // shortest text that reads back the same
            return;
        case Value::Type::String: {
            const std::string& s = v.asString();
            // Decoded data and plain text share the String type, so the content alone decides the
            // element: bytes read from a data element that happen to be valid XML text go out as a
            // string element, with the same bytes on reading.
            if (XmlText::isValid(s)) {
                out += "<string>";
                XmlText::appendEscaped(out, s);
                out += "</string>\n";
            } else {
                out += "<data>" + Base64::encode(s) + "</data>\n";
            }
            return;
        }
        case Value::Type::Vector:
            if (v.size() == 0) {
                out += "<array/>\n";
                return;
            }
            out += "<array>\n";
            for (const Value& item : v.asValueVector()) writeValue(out, item, depth + 1);
            writeIndent(out, depth);
            out += "</array>\n";
            return;
        case Value::Type::Map:
            out += "<dict>\n";
            for (const auto& [key, item] : v.asValueMap()) {
                // Skipped before the key is written, since parseDict refuses a key that has no
                // value after it.
                if (item.isNull()) continue;
                writeIndent(out, depth + 1);
                out += "<key>";
                // A key is text in every plist; bytes that are not valid XML text are
                // replaced so that the file at least stays readable.
                XmlText::appendEscaped(out, XmlText::isValid(key) ? key : Base64::encode(key));
                out += "</key>\n";
                writeValue(out, item, depth + 1);
            }
            writeIndent(out, depth);
            out += "</dict>\n";
            return;
    }
}

}  // namespace

Value parsePlist(std::string_view bytes, std::string_view sourceName) {
    Value out;
    std::string error;
    if (!parseInto(bytes, out, error)) {
        // Told on every call, even for the same bytes.
        logFault(sourceName, error);
        return Value();
    }
    return out;
}

Value readPlist(std::string_view name) {
    Value out;
    std::string source;
    if (!loadFile(name, out, source)) return Value();
    return out;
}

ValueMap readPlistDictionary(std::string_view name) {
    Value out;
    std::string source;
    if (!loadFile(name, out, source)) return {};
    // out is local and about to go, so its map is moved out instead of copied. A root of another
    // type gives a null pointer and falls through to the log line.
    if (ValueMap* map = out.getMap()) return std::move(*map);
    logFileFault(source, rootIsNot(out, "a dictionary"));
    return {};
}

ValueVector readPlistArray(std::string_view name) {
    Value out;
    std::string source;
    if (!loadFile(name, out, source)) return {};
    if (ValueVector* items = out.getVector()) return std::move(*items);
    logFileFault(source, rootIsNot(out, "an array"));
    return {};
}

std::string plistToXml(const Value& value) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";
    // Handled apart because writeValue would turn a null root into an empty string.
    if (value.isNull()) return out + "<plist version=\"1.0\"/>\n";
    out += "<plist version=\"1.0\">\n";
    // Depth 0 puts the root value at the left margin, level with the plist tags.
    writeValue(out, value, 0);
    out += "</plist>\n";
    return out;
}

bool writePlist(const Value& value, const std::string& path) {
    std::string error;
    // The whole text is built in memory before the file is touched. A failure is logged each time,
    // so repeated failing saves repeat the line.
    if (AtomicFile::write(path, plistToXml(value), error)) return true;
    logFault(path, error);
    return false;
}

}  // namespace engine
