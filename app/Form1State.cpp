// How the main window was left, kept from one run to the next.
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>

#include "app/Settings.h"
#include "app/TForm1.h"
#include "app/WindowState.h"
#include "market/StringGrid.h"
#include "widgets/ListView.h"

namespace {

// The whole rectangle has to lie in one screen's available area, so a window spread over two
// screens does not count.
bool OnAScreen(const QRect& place) {
  for (const QScreen* screen : QGuiApplication::screens()) {
    if (screen->availableGeometry().contains(place)) return true;
  }
  return false;
}

// Width and height have to fit the same screen: 1500 x 1000 fits neither 1920 x 900 nor 1200 x
// 1600.
bool FitsAScreen(const QSize& size) {
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QSize room = screen->availableGeometry().size();
    if (size.width() <= room.width() && size.height() <= room.height()) return true;
  }
  return false;
}

// Stops at the shorter of the two: 3 saved widths for 5 columns set columns 0 to 2 and leave the
// others.
template <typename View>
void SetWidths(View& view, const std::vector<int>& widths) {
  for (int c = 0; c < view.columnCount() && c < static_cast<int>(widths.size()); ++c) {
    view.setColumnWidth(c, widths[static_cast<std::size_t>(c)]);
  }
}

template <typename View>
std::vector<int> Widths(const View& view) {
  std::vector<int> widths;
  for (int c = 0; c < view.columnCount(); ++c) widths.push_back(view.columnWidth(c));
  return widths;
}

}  // namespace

void TForm1::RestoreWindowState() {
  if (!settings_) return;
  const TWindowState state = ReadWindowState(*settings_);
  // A place or size kept from another screen setting would put the window out of sight.
  if (state.geometry && OnAScreen(*state.geometry)) {
    setGeometry(*state.geometry);
  } else if (state.geometry && FitsAScreen(state.geometry->size())) {
    resize(state.geometry->size());
  }
  // Set after the geometry, so that leaving the maximized state can return to it; the OR keeps the
  // window's other state flags.
  if (state.maximized) setWindowState(windowState() | Qt::WindowMaximized);
  if (state.tab >= 0 && state.tab < PageControl1->count()) PageControl1->setCurrentIndex(state.tab);
  if (!state.feed.empty()) {
    // Kept even if no feed is loaded in this run, so that SaveWindowState writes the same one
    // back.
    lastLoadedFeed_ = state.feed;
    const QString feed = QString::fromStdString(state.feed);
    const int index = ComboBox1->findText(feed, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0) {
      ComboBox1->setCurrentIndex(index);
    } else {
      ComboBox1->setEditText(feed);
    }
    ComboBox1->lineEdit()->setCursorPosition(0);
  }
  const int pair = ComboBox3->findText(QString::fromStdString(state.pair),
                                       Qt::MatchExactly | Qt::MatchCaseSensitive);
  // The index is -1 for a pair that the box lacks, and the box's current choice then stays.
  if (!state.pair.empty() && pair >= 0) ComboBox3->setCurrentIndex(pair);
  SetWidths(*ListView1, state.listColumns);
  SetWidths(*StringGrid1, state.gridColumns);
}

void TForm1::SaveWindowState() {
  if (!settings_) return;
  TWindowState state;
  // Without a valid normal geometry, a maximized window is saved as not maximized, with its
  // present geometry.
  const bool maximized = isMaximized() && normalGeometry().isValid();
  state.geometry = maximized ? normalGeometry() : geometry();
  state.maximized = maximized;
  state.tab = PageControl1->currentIndex();
  // The last feed loaded or restored, not the box's text, which may be an address typed but never
  // loaded.
  state.feed = lastLoadedFeed_;
  state.pair = ComboBox3->currentText().toStdString();
  state.listColumns = Widths(*ListView1);
  state.gridColumns = Widths(*StringGrid1);
  WriteWindowState(*settings_, state);
}
