// The native callbacks of the host bridge in plain C++: what the Java host's
// native methods (NativeMethods.cpp) do, and what the headless runner's
// "host NAME [ARGUMENT]" command calls. Part of the game library.
#pragma once

#include <string_view>

// The callbacks, by the name of their Java native method:
//   ScaleMyView PIXELS, getMountFilePath PATH, getKeyValue, saveShareCallback,
//   isAdColonyAdAvailable, AdColonyVideoShown, chartBoostClosed, chartBoostFailed,
//   interstialAdClosed.
bool isNativeHostCallback(std::string_view name);

// Queues the named callback's effect (with its argument; ignored by those that
// take none) to run on the engine thread at the start of the next frame, and
// returns at once. False, with nothing queued, for an unknown name. Any thread.
bool callNativeHostCallback(std::string_view name, std::string_view argument = {});

// What the runner's "host" command calls: inside a Java VM the call goes through
// the Java launcher (Launcher.hostCall), which makes it from a Java thread of its
// own, as a phone host does; elsewhere it is callNativeHostCallback. Either way
// the effect is queued when this returns. False for an unknown name.
bool deliverHostCallback(std::string_view name, std::string_view argument = {});
