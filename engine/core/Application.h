// The application object the game derives from (its AppDelegate). The host
// creates exactly one, calls applicationDidFinishLaunching once the engine is
// ready, and forwards the life-cycle events.
#pragma once

#include <string>

namespace engine {

class Application {
  public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The one live application, or null before it is created / after it is destroyed.
    static Application* getInstance();

    // Called before the window exists; the default asks for nothing special.
    virtual void initGLContextAttrs() {}
    // Builds the first scene; false aborts the launch.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Two-letter code of the device's language ("en", "fr", ...), as the host reported it.
    std::string getCurrentLanguageCode() const;
    // Host side, engine thread, any time (also before the application exists): the device's
    // locale ("fr", "fr_FR", "pt-BR"); its first two letters are kept, lower-cased. Text that
    // does not start with two letters is logged and the code stays as it was ("en" at start).
    static void setDeviceLanguageCode(const std::string& code);
};

}  // namespace engine
