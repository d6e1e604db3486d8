// Main of the window tests: one application object for all tests of the executable.
#include <gtest/gtest.h>

#include "app/Application.h"
#include "app/EngineSandbox.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  TurnOffEngineSandboxForRoot();
  TApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
