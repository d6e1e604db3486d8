// Main of the window tests: one application object for all tests of the executable.
#include <gtest/gtest.h>

#include "app/Application.h"
#include "app/EngineSandbox.h"

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig keeps the configuration it loads once for the whole run and never frees it; the
// leak checker of the sanitizer build is to see everything else.
// Its library has no frame pointers, so the reports name only the library.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  TurnOffEngineSandboxForRoot();
  TApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
