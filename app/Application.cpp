#include "app/Application.h"

#include <exception>

#include "widgets/WindowFont.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // No display name: on X11 Qt would append it to every window's title.
  setApplicationName("dravelt");
  ChooseApplicationFont();
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    const std::exception_ptr error = std::current_exception();
    RunAction([&] { std::rethrow_exception(error); });
    return true;
  }
}
