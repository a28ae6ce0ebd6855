#include "engine/io/XmlDocument.h"

#include <climits>
#include <mutex>
#include <type_traits>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

namespace engine {
namespace {

// One line of text, without the trailing blanks libxml2 leaves.
std::string oneLine(const char* text) {
    std::string message = text ? text : "";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
        message.pop_back();
    // Some libxml2 messages span lines (the bytes of an encoding error); ours is one.
    for (char& c : message) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return message;
}

// What libxml2 reports outside the parser context (the encoding converters, the
// input layer) reaches this thread's handler instead of standard error. The first
// such report is kept: it is the reason a document with a bad encoding fails.
struct Reports {
    std::string first;
};

// libxml2 calls this with a mutable error before 2.12 and a const one after.
template <typename Error>
void collect(void* sink, Error* err) {
    auto* reports = static_cast<Reports*>(sink);
    if (!reports || !err || !reports->first.empty()) return;
    // The parser's own errors come back through xmlCtxtGetLastError.
    if (err->domain == XML_FROM_I18N) reports->first = "encoding error: " + oneLine(err->message);
    if (err->domain == XML_FROM_IO) reports->first = "input error: " + oneLine(err->message);
}

// Routes this thread's libxml2 reports into reports while it lives.
class ReportRouting {
  public:
    explicit ReportRouting(Reports& reports) {
        xmlSetStructuredErrorFunc(&reports, collect<std::remove_pointer_t<xmlErrorPtr>>);
    }
    ~ReportRouting() { xmlSetStructuredErrorFunc(nullptr, nullptr); }
    ReportRouting(const ReportRouting&) = delete;
    ReportRouting& operator=(const ReportRouting&) = delete;
};

}  // namespace

std::unique_ptr<XmlDocument> XmlDocument::parse(std::string_view bytes, std::string& error) {
    static std::once_flag init;
    std::call_once(init, [] { xmlInitParser(); });

    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "larger than 2 GB";
        return nullptr;
    }
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt) {
        error = "out of memory";
        return nullptr;
    }
    // NOERROR/NOWARNING: libxml2 would print to stderr itself; we report one line. Its
    // encoding and input layers ignore those options, so their reports are routed too.
    Reports reports;
    ReportRouting routing(reports);
    const int options =
        XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA;
    xmlDocPtr doc = xmlCtxtReadMemory(ctxt, bytes.data(), static_cast<int>(bytes.size()), nullptr,
                                      nullptr, options);
    if (!doc || !ctxt->wellFormed) {
        const xmlError* err = xmlCtxtGetLastError(ctxt);
        // A report from the encoding layer says why; the parser's own last error then
        // only says that the document ended early.
        std::string message = !reports.first.empty() ? reports.first
                              : err && err->message  ? oneLine(err->message)
                                                     : "not well-formed XML";
        if (message.empty()) message = "not well-formed XML";
        error = "line " + std::to_string(err ? err->line : 0) + ": " + message;
        if (doc) xmlFreeDoc(doc);
        xmlFreeParserCtxt(ctxt);
        return nullptr;
    }
    xmlFreeParserCtxt(ctxt);
    if (!xmlDocGetRootElement(doc)) {
        xmlFreeDoc(doc);
        error = "line 1: no root element";
        return nullptr;
    }
    return std::unique_ptr<XmlDocument>(new XmlDocument(doc));
}

XmlDocument::~XmlDocument() {
    xmlFreeDoc(doc_);
}

_xmlNode* XmlDocument::root() const {
    return xmlDocGetRootElement(doc_);
}

bool XmlDocument::isElement(const _xmlNode* node) {
    return node && node->type == XML_ELEMENT_NODE;
}

std::string_view XmlDocument::name(const _xmlNode* node) {
    if (!isElement(node) || !node->name) return {};
    return reinterpret_cast<const char*>(node->name);
}

int XmlDocument::line(const _xmlNode* node) {
    return node ? static_cast<int>(xmlGetLineNo(node)) : 0;
}

_xmlNode* XmlDocument::firstChild(const _xmlNode* node) {
    return node ? node->children : nullptr;
}

_xmlNode* XmlDocument::next(const _xmlNode* node) {
    return node ? node->next : nullptr;
}

bool XmlDocument::leafText(const _xmlNode* node, std::string& text, std::string& error) {
    text.clear();
    for (const xmlNode* c = node->children; c; c = c->next) {
        switch (c->type) {
            case XML_TEXT_NODE:
            case XML_CDATA_SECTION_NODE:
                if (c->content) text += reinterpret_cast<const char*>(c->content);
                break;
            case XML_COMMENT_NODE:
            case XML_PI_NODE:
                break;
            case XML_ENTITY_REF_NODE:
                error = "entity references are not supported";
                return false;
            default:
                error = "unexpected <" + std::string(name(c)) + "> inside <" +
                        std::string(name(node)) + ">";
                return false;
        }
    }
    return true;
}

bool XmlDocument::isBlankOrComment(const _xmlNode* node) {
    if (node->type == XML_COMMENT_NODE || node->type == XML_PI_NODE) return true;
    if (node->type != XML_TEXT_NODE) return false;
    for (const xmlChar* p = node->content; p && *p; ++p) {
        if (*p != ' ' && *p != '\t' && *p != '\n' && *p != '\r') return false;
    }
    return true;
}

bool XmlDocument::attribute(const _xmlNode* node, const char* attr, std::string& out) {
    xmlChar* v = xmlGetNoNsProp(node, reinterpret_cast<const xmlChar*>(attr));
    if (!v) return false;
    out = reinterpret_cast<const char*>(v);
    xmlFree(v);
    return true;
}

}  // namespace engine
