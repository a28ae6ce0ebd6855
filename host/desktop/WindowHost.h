// Window mode: the game in a resizable SDL window, the mouse as the one touch,
// Escape and Backspace as the back key. A script, when given, drives the window.
#pragma once

#include "host/desktop/Options.h"

namespace spotdiff {

int runWindow(const Options& options);

}  // namespace spotdiff
