// The browser engine's sandbox, decided before the application object exists.
#pragma once

#include <stdlib.h>
#include <unistd.h>

// Chromium refuses to start as root with its sandbox on, so only then is it turned off;
// every other user keeps it.
inline void TurnOffEngineSandboxForRoot() {
  if (geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
}
