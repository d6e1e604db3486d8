#include "calendar/Form2.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include "widgets/ListView.h"
#include "widgets/RowColours.h"
#include "widgets/WindowFont.h"

namespace {
constexpr int kImpactWidth = 60;
}  // namespace

TForm2::TForm2() {
  setObjectName("Form2");
  setWindowTitle("Economic event panel - in GTM times");
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);
  move(217, 294);
  // The designed 626 pixels, and room for the Impact column.
  resize(626 + kImpactWidth, 252);
  // The panel lives for the whole run: closing it only hides it, and it never keeps
  // the program going once the main window has closed.
  setAttribute(Qt::WA_QuitOnClose, false);

  ListView2 = new TListView({{"Date", 70},
                             {"Time", 50},
                             {"Pair", 30},
                             {"Description", 300},
                             {"Forecast", 70},
                             {"Previous", 70},
                             {"Impact", kImpactWidth}});
  ListView2->setObjectName("ListView2");
  ListView2->OnCustomDrawItem = [this](int index, QStyleOptionViewItem& canvas) {
    ListView2CustomDrawItem(index, canvas);
  };
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(ListView2);
  UseWindowFont(*this);
}

void TForm2::ListView2CustomDrawItem(int index, QStyleOptionViewItem& canvas) {
  PaintCreamRow(index, canvas);
}

void TForm2::ShowInFront() {
  show();
  raise();
  activateWindow();
}

void TForm2::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    hide();
    return;
  }
  QWidget::keyPressEvent(event);
}
