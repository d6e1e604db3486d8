#include "app/Application.h"

#include <QMessageBox>
#include <exception>

#include "app/ErrorText.h"
#include "app/WindowFont.h"
#include "retrieval/ActionError.h"
#include "retrieval/TextEncoding.h"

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
  Box()(QApplication::applicationDisplayName(),
        QString::fromStdString(ScreenText(WithFullStop(message))));
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName("dravelt");
  setApplicationDisplayName("Dravelt");
  // Every window and control, header rows and message boxes included: a desktop theme
  // may give some classes fonts of their own, which would win over the windows' font.
  for (const char* className : {static_cast<const char*>(nullptr), "QHeaderView"}) {
    setFont(WindowFont(), className);
  }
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
