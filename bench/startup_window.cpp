// The program's side of startup_bench: starts as the program's main does (settings, the main
// window, which builds the event panel at its first showing), shows the window and reports
// at the first paint (bench/StartupReport.h). Modes, as the first argument:
//   as-built         the program as built: no engine before a press
//   engine-at-start  the engine's libraries loaded before the application object, as linking
//                    them into the program would
//   first-press      then one press of "EUR/USD" until its page (from the loopback server at
//                    the second argument) has loaded; reports then
#include <dlfcn.h>

#include <QApplication>
#include <chrono>
#include <string>

#include "app/Application.h"
#include "app/Endpoints.h"
#include "app/EngineSandbox.h"
#include "app/Settings.h"
#include "app/TForm1.h"
#include "app/WebPane.h"
#include "bench/StartupReport.h"

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "as-built";
  const std::string base = argc > 2 ? argv[2] : "";
  TurnOffEngineSandboxForRoot();
  // What linking the engine into the program would do before main: load its libraries and
  // run their start-up code, which asks Qt for the shared graphics context.
  if (mode == "engine-at-start") dlopen("libQt6WebEngineWidgets.so.6", RTLD_NOW | RTLD_GLOBAL);
  int qtArgc = 1;
  TApplication app(qtArgc, argv);
  TSettings settings(SettingsFilePath());
  TForm1 form1(base.empty() ? settings.Endpoints(BuildEndpoints()) : EndpointsAt(base), {},
               &settings);
  std::chrono::steady_clock::time_point pressed;
  AfterFirstPaint(&form1, [&](auto paintedAt) {
    if (mode != "first-press") {
      ReportStart(paintedAt);
      app.quit();
      return;
    }
    pressed = std::chrono::steady_clock::now();
    form1.PageControl1->setCurrentWidget(form1.TabSheet3);
    form1.Button9->click();
    QObject::connect(form1.WebBrowser2->View(), SIGNAL(loadFinished(bool)), &app, SLOT(quit()));
  });
  form1.show();
  app.exec();
  if (mode == "first-press") ReportStart(std::chrono::steady_clock::now(), pressed);
  return 0;
}
