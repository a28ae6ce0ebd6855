/*
 * Keeps a process-wide pointer to the most recently constructed Application, plus a language code.
 * The code is separate global state, so it can be set with no Application present and outlasts one
 * that is destroyed.
 */
#include "engine/core/Application.h"

#include <cctype>

#include "engine/base/Log.h"

namespace engine {
namespace {

Application* g_instance = nullptr;
std::string g_languageCode = "en";

}  // namespace

Application::Application() {
    if (g_instance)
        Log::write("a second Application was created; the newest one is used", "engine");
    g_instance = this;
}

Application::~Application() {
    // Destroying an older instance must not clear the pointer to a newer one.
    if (g_instance == this) g_instance = nullptr;
}

Application* Application::getInstance() {
    return g_instance;
}

std::string Application::getCurrentLanguageCode() const {
    return g_languageCode;
}

void Application::setDeviceLanguageCode(const std::string& code) {
    auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    // The size test comes first so that the indexing stays in range. A third letter is refused:
    // "fr_FR" passes, "fra" does not.
    if (code.size() < 2 || !letter(code[0]) || !letter(code[1]) ||
        (code.size() > 2 && letter(code[2]))) {
        Log::format("device language \"%s\" is not a two-letter code; keeping \"%s\"", code.c_str(),
                    g_languageCode.c_str());
        return;
    }
    g_languageCode = {static_cast<char>(std::tolower(static_cast<unsigned char>(code[0]))),
                      static_cast<char>(std::tolower(static_cast<unsigned char>(code[1])))};
}

}  // namespace engine
