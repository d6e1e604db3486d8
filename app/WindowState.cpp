/*
 * Carries the main window's placement, last choices and column widths from one run to the next
 * through one group of an ini file. WriteWindowState only posts a job holding its own copies of
 * the path and the state, so the caller may drop both at once. ReadWindowState works on the
 * caller's thread and falls back to a default TWindowState, or to a single field's default, where
 * nothing usable is stored.
 */
#include "app/WindowState.h"

#include <QSettings>
#include <iostream>

#include "app/Settings.h"
#include "app/SettingsWriter.h"

namespace {

constexpr const char* kGroup = "window";
// Wider than any screen, so a width beyond it is a damaged file.
constexpr int kMaxWidth = 100000;

// Widths go by position, so one bad entry empties the whole list: "80", "0", "60" gives no widths,
// since skipping the 0 would hand 60 to the second column.
std::vector<int> Widths(const QVariant& value) {
  std::vector<int> widths;
  for (const QString& text : value.toStringList()) {
    bool ok = false;
    const int width = text.trimmed().toInt(&ok);
    if (!ok || width <= 0 || width > kMaxWidth) return {};
    widths.push_back(width);
  }
  return widths;
}

QStringList WidthTexts(const std::vector<int>& widths) {
  QStringList texts;
  for (int width : widths) texts << QString::number(width);
  return texts;
}

// Runs on the settings writer's thread.
void WriteStateNow(const std::string& path, const TWindowState& state) {
  QSettings file(QString::fromStdString(path), QSettings::IniFormat);
  // QSettings would rewrite a file that has gone bad since the start, losing what it
  // could not read.
  if (file.status() != QSettings::NoError) {
    std::cerr << "dravelt: " << path
              << ": cannot be read any more; how the window was left is not kept\n";
    return;
  }
  // Clears the group first, or a geometry from an earlier close would survive a state that has
  // none.
  file.remove(kGroup);
  file.beginGroup(kGroup);
  if (state.geometry) file.setValue("geometry", *state.geometry);
  file.setValue("maximized", state.maximized);
  file.setValue("tab", state.tab);
  file.setValue("feed", QString::fromStdString(state.feed));
  file.setValue("pair", QString::fromStdString(state.pair));
  file.setValue("list_columns", WidthTexts(state.listColumns));
  file.setValue("grid_columns", WidthTexts(state.gridColumns));
  file.endGroup();
  // Writes now, so that the status below covers the writing too; the destructor's own write could
  // report nothing.
  file.sync();
  if (file.status() != QSettings::NoError) {
    std::cerr << "dravelt: " << path << ": cannot be written; how the window was "
              << "left is not kept\n";
  }
}

}  // namespace

TWindowState ReadWindowState(const TSettings& settings) {
  TWindowState state;
  if (settings.Path().empty() || !settings.Readable()) return state;
  // Comes before the file is opened: WriteWindowState only posts its work, which this read could
  // otherwise overtake.
  SettingsWriter::Flush();
  QSettings file(QString::fromStdString(settings.Path()), QSettings::IniFormat);
  file.beginGroup(kGroup);
  const QRect geometry = file.value("geometry").toRect();
  // A missing key gives a null rectangle, which is not valid, so geometry stays unset.
  if (geometry.isValid() && geometry.width() < kMaxWidth && geometry.height() < kMaxWidth) {
    state.geometry = geometry;
  }
  state.maximized = file.value("maximized").toBool();
  state.tab = file.value("tab").toInt();
  state.feed = file.value("feed").toString().toStdString();
  state.pair = file.value("pair").toString().toStdString();
  state.listColumns = Widths(file.value("list_columns"));
  state.gridColumns = Widths(file.value("grid_columns"));
  return state;
}

void WriteWindowState(TSettings& settings, const TWindowState& state) {
  if (!settings.Writable()) return;
  SettingsWriter::Post([path = settings.Path(), state] { WriteStateNow(path, state); });
}
