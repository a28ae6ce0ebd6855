// What the native entry point (main.cpp) shares with the native methods.
#pragma once

#include <memory>

#include "Classes/AppDelegate.h"

// The application delegate JNI_OnLoad created; null once the runner took over.
std::unique_ptr<AppDelegate>& loadedDelegate();
