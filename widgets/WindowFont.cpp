#include "widgets/WindowFont.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <algorithm>

namespace {

void ApplyApplicationFont(QWidget& window) {
  // Each control gets the font as its own: a font a control inherits loses to the font
  // of its class wherever one of its parents merely inherits the window font too.
  const QFont font = QApplication::font();
  window.setFont(font);
  for (QWidget* control : window.findChildren<QWidget*>()) control->setFont(font);
}

// Hands a changed application font on to its window's controls.
class TApplicationFontFollower : public QObject {
 public:
  explicit TApplicationFontFollower(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::ApplicationFontChange) {
      ApplyApplicationFont(window_);
    }
    return false;
  }

 private:
  QWidget& window_;
};

// Where Qt cannot read the desktop's font (no desktop theme, or one that keeps its font
// where Qt does not look), it makes up "Sans Serif" at 9 points.
bool IsMadeUpFont(const QFont& font) {
  return font.family() == "Sans Serif" && font.pointSize() == 9;
}

// Some themes hand their font to the application only once it runs; a made-up one gives
// way to the designed font then too.
class TMadeUpFontReplacer : public QObject {
 public:
  explicit TMadeUpFontReplacer(QCoreApplication* app) : QObject(app) {
    app->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == qApp && event->type() == QEvent::ApplicationFontChange &&
        IsMadeUpFont(QApplication::font())) {
      QApplication::setFont(DesignedFont());
    }
    return false;
  }
};

}  // namespace

QFont DesignedFont() {
  // One family only: some controls draw with the first family alone and would get the
  // system's substitute otherwise. Asked once: every question goes through fontconfig's
  // substitution rules (about a millisecond), and the layouts ask at every measure.
  static const QString kFamily = [] {
    for (const char* family : {"MS Sans Serif", "Liberation Sans", "Arial"}) {
      if (QFontDatabase::hasFamily(family)) return QString(family);
    }
    return QString();
  }();
  QFont font;
  if (!kFamily.isEmpty()) font.setFamily(kFamily);
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  // Every property counts as set, so that no weight or style of a theme's class font
  // shows through in the controls that inherit it.
  font.setResolveMask(QFont::AllPropertiesResolved);
  return font;
}

int WidthGrowth(const QFont& font, const QString& text) {
  // The layouts ask at every measure, and each answer lays the text out twice; the
  // designed font itself, the usual case, grows by nothing.
  const QFont designed = DesignedFont();
  if (font == designed) return 0;
  const int grown =
      QFontMetrics(font).horizontalAdvance(text) - QFontMetrics(designed).horizontalAdvance(text);
  return std::max(0, grown);
}

int HeightGrowth(const QFont& font) {
  const QFont designed = DesignedFont();
  if (font == designed) return 0;
  return std::max(0, QFontMetrics(font).height() - QFontMetrics(designed).height());
}

bool DesktopGivesFont() {
  return !IsMadeUpFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
}

void ChooseApplicationFont() {
  if (!DesktopGivesFont()) QApplication::setFont(DesignedFont());
  new TMadeUpFontReplacer(qApp);
}

void UseWindowFont(QWidget& window) {
  ApplyApplicationFont(window);
  new TApplicationFontFollower(window);
}
