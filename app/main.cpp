// Dravelt: reads the command line, starts the application, creates the main window (which
// builds the event panel when it first shows it), and runs the message loop until the main
// window closes.
#include <iostream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/Endpoints.h"
#include "app/EngineSandbox.h"
#include "app/Settings.h"
#include "app/TForm1.h"

// Exit status of a command line the program does not understand, as the shells' own.
constexpr int kUsageError = 2;

int main(int argc, char** argv) {
  // Before the application object, which needs a display that --help does not.
  const TCommandLine line = ReadCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (line.action) {
    case TCommandLine::TAction::Help:
      std::cout << UsageText();
      return 0;
    case TCommandLine::TAction::Version:
      std::cout << VersionText();
      return 0;
    case TCommandLine::TAction::Error:
      std::cerr << line.error << '\n' << UsageText();
      return kUsageError;
    case TCommandLine::TAction::Run:
      break;
  }
  TurnOffEngineSandboxForRoot();
  TApplication app(argc, argv);
  TSettings settings(SettingsFilePath());
  TForm1 form1(settings.Endpoints(BuildEndpoints()), {}, &settings);
  form1.show();
  return app.exec();
}
