// Build tool: writes the pixels of the program's PNG icon as C++ source
// (widgets/BuiltInIconPixels.h), so that a start shows the built-in icon without decoding
// it and without the search for image plugins that every decode begins with.
//   dravelt_icon_pixels ICON.png OUT.cpp
#include <QImage>
#include <QString>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s ICON.png OUT.cpp\n", argv[0]);
    return 2;
  }
  // The format Qt's PNG reader gives an image with an alpha channel.
  const QImage icon =
      QImage(QString::fromLocal8Bit(argv[1]), "png").convertToFormat(QImage::Format_ARGB32);
  if (icon.isNull()) {
    std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
    return 1;
  }
  std::FILE* out = std::fopen(argv[2], "w");
  if (!out) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
    return 1;
  }
  std::fprintf(out, "// Made by dravelt_icon_pixels from the program's PNG icon.\n");
  std::fprintf(out, "#include \"widgets/BuiltInIconPixels.h\"\n\n");
  std::fprintf(out, "const int kBuiltInIconWidth = %d;\n", icon.width());
  std::fprintf(out, "const int kBuiltInIconHeight = %d;\n", icon.height());
  std::fprintf(out, "const std::uint32_t kBuiltInIconPixels[] = {\n");
  for (int y = 0; y < icon.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(icon.constScanLine(y));
    for (int x = 0; x < icon.width(); ++x) {
      std::fprintf(out, "%s0x%08x,", x % 8 == 0 ? "    " : " ", line[x]);
      if (x % 8 == 7 || x == icon.width() - 1) std::fprintf(out, "\n");
    }
  }
  std::fprintf(out, "};\n");
  return std::fclose(out) == 0 ? 0 : 1;
}
