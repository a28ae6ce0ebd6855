// Analytics: screens the player reaches, reported to the host's analytics class.
#pragma once

#include <string>

class GoogleAnalytics {
  public:
    // Reports screenName ("Vantorra_LevelCompleted"); logs under "GoogleAnalyticsJni".
    static void sendScreen(const std::string& screenName);
};
