// How the main window was left: kept in the settings file's [window] group when the window
// closes and read back at start. Every key is optional; a value that makes no sense is
// left out as if it were missing.
#pragma once

#include <QRect>
#include <optional>
#include <string>
#include <vector>

class TSettings;

struct TWindowState {
  std::optional<QRect> geometry;  // the window's inside, in the desktop's coordinates
  bool maximized = false;
  int tab = 0;
  std::string feed;  // the feed address last loaded
  std::string pair;
  std::vector<int> listColumns;  // widths, from the first column
  std::vector<int> gridColumns;
};

TWindowState ReadWindowState(const TSettings& settings);
// Has the state written into the file on the settings writer's thread; nothing when the
// settings file is not to be written (none, or one that could not be read).
void WriteWindowState(TSettings& settings, const TWindowState& state);
