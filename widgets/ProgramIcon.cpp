#include "widgets/ProgramIcon.h"

#include <QImage>
#include <QPixmap>

#include "widgets/BuiltInIconPixels.h"

namespace {

// The pixels as Qt's PNG reader would give them: a decode at start would first look for
// image plugins, and open each one it finds.
QIcon BuiltInIcon() {
  const QImage pixels(reinterpret_cast<const uchar*>(kBuiltInIconPixels), kBuiltInIconWidth,
                      kBuiltInIconHeight, QImage::Format_ARGB32);
  return QIcon(QPixmap::fromImage(pixels));
}

}  // namespace

QIcon ProgramIcon() { return QIcon::fromTheme("dravelt", BuiltInIcon()); }
