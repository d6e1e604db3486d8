#include "widgets/ProgramIcon.h"

#include <QImageReader>
#include <QPixmap>

namespace {

// Read by Qt's own PNG reader. A reader left to guess the format first asks every image
// plugin whether it reads it, which loads each of them (and the SVG library) into a start
// that needs none.
QIcon BuiltInIcon() {
  QImageReader reader(":/icons/dravelt.png", "png");
  reader.setAutoDetectImageFormat(false);
  return QIcon(QPixmap::fromImage(reader.read()));
}

}  // namespace

QIcon ProgramIcon() { return QIcon::fromTheme("dravelt", BuiltInIcon()); }
