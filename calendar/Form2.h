// The event panel: the events of the chosen day and pair.
#pragma once

#include <QStyleOptionViewItem>
#include <QWidget>

class TListView;

class TForm2 : public QWidget {
  Q_OBJECT

 public:
  TForm2();
  ~TForm2() override;

  TListView* ListView2;

  void ListView2CustomDrawItem(int index, QStyleOptionViewItem& canvas);

  // Shows the panel beside the main window, which stays usable; a panel already shown
  // comes to the front.
  void ShowInFront();

 protected:
  // Escape hides the panel, as closing it does.
  void keyPressEvent(QKeyEvent* event) override;
};
