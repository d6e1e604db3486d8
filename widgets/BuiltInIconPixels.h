// The program's icon (app/dravelt.png) as its pixels, each 0xAARRGGBB, row after row from
// the top (QImage::Format_ARGB32); made at the build by widgets/IconPixels.cpp.
#pragma once

#include <cstdint>

extern const int kBuiltInIconWidth;
extern const int kBuiltInIconHeight;
extern const std::uint32_t kBuiltInIconPixels[];
