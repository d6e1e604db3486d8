// Dravelt: starts the application, creates the main window and the hidden
// event panel, and runs the message loop until the main window closes.
#include "app/Application.h"
#include "app/Endpoints.h"
#include "app/EngineSandbox.h"
#include "app/Settings.h"
#include "app/TForm1.h"
#include "calendar/Form2.h"

int main(int argc, char** argv) {
  TurnOffEngineSandboxForRoot();
  TApplication app(argc, argv);
  TSettings settings(SettingsFilePath());
  TForm1 form1(settings.Endpoints(BuildEndpoints()), {}, &settings);
  TForm2 form2;
  form1.Form2 = &form2;
  form1.show();
  return app.exec();
}
