// The event panel: the events of the chosen day and pair.
#pragma once

#include <QWidget>

class TForm2 : public QWidget {
  Q_OBJECT

 public:
  TForm2();
};
