#include "app/Application.h"

#include <QMessageBox>
#include <exception>

#include "app/ErrorText.h"
#include "text/ActionError.h"
#include "text/TextEncoding.h"
#include "widgets/WindowFont.h"

namespace {

TErrorBox& Box() {
  static TErrorBox box = [](const QString& title, const QString& message) {
    QMessageBox::critical(QApplication::activeWindow(), title, message, QMessageBox::Ok);
  };
  return box;
}

void ShowCurrentException() {
  try {
    throw;
  } catch (const std::exception& e) {
    ShowErrorMessage(e.what());
  } catch (...) {
    ShowErrorMessage("Unknown error");
  }
}

}  // namespace

void SetErrorBox(TErrorBox box) { Box() = std::move(box); }

void ShowErrorMessage(const std::string& message) {
  Box()(kApplicationTitle, QString::fromStdString(ScreenText(WithFullStop(message))));
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // No display name: on X11 Qt would append it to every window's title.
  setApplicationName("dravelt");
  ChooseApplicationFont();
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const EActionCancelled&) {
    // The user stopped the action; the window says so itself.
    return true;
  } catch (...) {
    ShowCurrentException();
    return true;
  }
}
