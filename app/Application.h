// The application object: its top-level handler is the last resort for an error that a
// handler's own guard (RunAction) did not stop.
#pragma once

#include <QApplication>

#include "widgets/ActionGuard.h"

class TApplication : public QApplication {
 public:
  TApplication(int& argc, char** argv);
  // Every event runs here. The windows run their handlers inside RunAction, so no error of
  // theirs comes this far; an exception from anywhere else is stopped here as RunAction
  // stops it, and the program goes on.
  bool notify(QObject* receiver, QEvent* event) override;
};
