// The application object: its top-level handler shows what ended an action.
#pragma once

#include <QApplication>
#include <functional>

// The title of the error boxes.
inline constexpr const char* kApplicationTitle = "Dravelt";

// Shows an error message to the user; tests replace it to record the message.
using TErrorBox = std::function<void(const QString& title, const QString& message)>;
void SetErrorBox(TErrorBox box);
// Shows `message` (bytes, full-stop rule applied here) titled with the application's title.
void ShowErrorMessage(const std::string& message);

class TApplication : public QApplication {
 public:
  TApplication(int& argc, char** argv);
  // Every event runs here; an exception that ends a handler stops at this
  // boundary, its message is shown and the program goes on. An action the
  // user cancelled ends without a message.
  bool notify(QObject* receiver, QEvent* event) override;
};
