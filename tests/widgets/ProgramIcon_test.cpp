#include "widgets/ProgramIcon.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

TEST(ProgramIcon, WithoutAThemeEntryItIsTheProgramsPngPixelForPixel) {
  // The offscreen platform of the tests has no icon theme that knows the program.
  const QImage png(DRAVELT_SOURCE_DIR "/app/dravelt.png");
  ASSERT_FALSE(png.isNull());
  const QIcon icon = ProgramIcon();
  ASSERT_EQ(icon.availableSizes(), QList<QSize>{png.size()});
  EXPECT_EQ(icon.pixmap(png.size()).toImage(), QPixmap::fromImage(png).toImage());
}
