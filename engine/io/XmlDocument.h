// A parsed XML document, read with libxml2 with network access, external DTDs
// and entity substitution off: the files we read are our own data, so nothing
// in them may reach outside the file.
#pragma once

#include <memory>
#include <string>
#include <string_view>

struct _xmlDoc;   // libxml2's document
struct _xmlNode;  // libxml2's node

namespace engine {

class XmlDocument {
  public:
    // The parsed document, or nullptr with error set to "line N: reason".
    static std::unique_ptr<XmlDocument> parse(std::string_view bytes, std::string& error);
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // The root element (never null for a parsed document). Valid while this lives.
    _xmlNode* root() const;

    // Helpers over libxml2 nodes, so callers need not include its headers.
    static bool isElement(const _xmlNode* node);
    // Element name ("" for other nodes).
    static std::string_view name(const _xmlNode* node);
    static int line(const _xmlNode* node);
    static _xmlNode* firstChild(const _xmlNode* node);
    static _xmlNode* next(const _xmlNode* node);
    // Concatenated text of a leaf element. False with error set when it holds an
    // element or an entity reference.
    static bool leafText(const _xmlNode* node, std::string& text, std::string& error);
    // Comments, processing instructions and white-space text: what may sit
    // between the elements of a container.
    static bool isBlankOrComment(const _xmlNode* node);
    // Value of the attribute, or false when it is absent.
    static bool attribute(const _xmlNode* node, const char* attr, std::string& out);

  private:
    explicit XmlDocument(_xmlDoc* doc) : doc_(doc) {}
    _xmlDoc* doc_;
};

}  // namespace engine
