/*
 * Runs the handlers of the windows and turns what they throw into an error box. The box is a
 * replaceable function held in one place, which SetErrorBox changes and ShowErrorMessage calls.
 */
#include "widgets/ActionGuard.h"

#include <QApplication>
#include <QMessageBox>
#include <exception>
#include <iostream>

#include "text/ActionError.h"
#include "text/TextEncoding.h"
#include "widgets/ErrorText.h"

namespace {

// Built on first use, and returned by reference so that SetErrorBox can assign to it.
TErrorBox& Box() {
  static TErrorBox box = [](const QString& title, const QString& message) {
    QMessageBox::critical(QApplication::activeWindow(), title, message, QMessageBox::Ok);
  };
  return box;
}

}  // namespace

void SetErrorBox(TErrorBox box) { Box() = std::move(box); }

void ShowErrorMessage(const std::string& message) {
  Box()(kApplicationTitle, QString::fromStdString(ScreenText(WithFullStop(message))));
}

void RunAction(const std::function<void()>& action) noexcept {
  // Showing the message can throw too, and an exception leaving a noexcept function would end the
  // program; hence the outer try.
  try {
    try {
      action();
    } catch (const EActionCancelled&) {
    } catch (const std::exception& e) {
      ShowErrorMessage(e.what());
    } catch (...) {
      ShowErrorMessage("Unknown error");
    }
  } catch (...) {
    // The box itself failed (out of memory): the action is over all the same.
    std::cerr << "dravelt: an error could not be shown\n";
  }
}
