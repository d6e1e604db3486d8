/*
 * Fetches a feed into the list, keeps the feed box's addresses in step with the settings, and
 * opens a row's link in the browser. A button press runs LoadFeed and then RememberLoadedFeed, so
 * an address whose load throws is not remembered; the timed refresh runs LoadFeed alone. The list
 * can also show the calendar, and listContent_ records which of the two a double click acts on.
 */
#include <algorithm>
#include <filesystem>

#include "app/AppCursor.h"
#include "app/Settings.h"
#include "app/TForm1.h"
#include "app/WindowDownload.h"
#include "app/XmlFileReading.h"
#include "desktop/Browser.h"
#include "feeds/FeedRows.h"
#include "feeds/NewsHeadings.h"
#include "text/TextEncoding.h"
#include "widgets/ListView.h"
#include "widgets/RowColours.h"

namespace {
constexpr int kUrlColumn = 1;  // sub-item of the "URL" column
}  // namespace

void TForm1::Button1Click() {
  TAppCursor cursor;
  LoadFeed(ComboBox1->currentText().toStdString(), cursor);
  PageControl1->setCurrentWidget(TabSheet1);
  ListView1->FitColumnsToContents();
  // Selecting each row in turn, in a single-selection list, leaves the last one selected.
  if (ListView1->Count() > 0) ListView1->Select(ListView1->Count() - 1);
  RememberLoadedFeed(ComboBox1->currentText().toStdString());
}

void TForm1::LoadFeed(const std::string& address, TAppCursor& cursor) {
  const bool crLf = ECXMLParser1->CrLfInAsString();
  const TFetched<std::vector<TListRow>> feed = TWindowDownload(StatusBar1).Fetch(
      Source(address, FeedKey(address), "Feed", "a feed"), WorkFolder(), kFeedFile, TMarkup::Xml,
      cursor, [crLf](const std::string& path) {
        return ReadXmlFile(path, crLf, [](TXMLItem& root) { return FeedRows(root); });
      });
  const std::string& path = feed.path;
  // Cleared only once Fetch has returned, so an exception from it leaves the old rows and
  // lastFeed_ in place.
  ListView1->Clear();
  listContent_ = TListContent::Feed;
  lastFeed_ = address;
  feedLoadedAt_ = NowSeconds();
  ShowNewsRows(feed.Read());
  // A working file that cannot be removed is left for the next load to replace.
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  cursor.Default();
  ShowFetchNote(feed);
}

// The key counts from 1: the third built-in address is found at offset 2 and gives "feed_3". An
// address outside the built-in ones gives an empty key.
std::string TForm1::FeedKey(const std::string& address) const {
  const std::vector<std::string> feeds = FeedAddresses(endpoints_);
  const auto it = std::ranges::find(feeds, address);
  return it == feeds.end() ? std::string() : "feed_" + std::to_string(it - feeds.begin() + 1);
}

// Relies on the built-in addresses filling the box's first places: with 4 of them and 6 items,
// items 5 and 4 are removed, last first, and the history is added again behind the rest.
void TForm1::RememberLoadedFeed(const std::string& address) {
  lastLoadedFeed_ = address;
  if (!settings_) return;
  const std::vector<std::string> builtIn = FeedAddresses(endpoints_);
  settings_->FeedLoaded(address, builtIn);
  // Read before the removals, which can change the current text.
  const QString shown = ComboBox1->currentText();
  while (ComboBox1->count() > static_cast<int>(builtIn.size())) {
    ComboBox1->removeItem(ComboBox1->count() - 1);
  }
  AddRememberedFeeds();
  const int index = ComboBox1->findText(shown, Qt::MatchExactly);
  if (index >= 0) {
    ComboBox1->setCurrentIndex(index);
  } else {
    ComboBox1->setEditText(shown);
  }
}

void TForm1::AddRememberedFeeds() {
  if (!settings_) return;
  for (const std::string& address : settings_->FeedHistory(FeedAddresses(endpoints_))) {
    ComboBox1->addItem(QString::fromStdString(address));
  }
}

void TForm1::ListView1CustomDrawItem(int index, QStyleOptionViewItem& canvas) {
  PaintCreamRow(index, canvas);
}

void TForm1::ListView1DblClick() {
  if (ListView1->Count() == 0) return;
  if (listContent_ == TListContent::Calendar) {
    OpenCalendarEvent();
    return;
  }
  const int selected = ListView1->Selected();
  // With no row selected, the first one is opened; the check for an empty list above ensures that
  // it exists.
  const TListRow row = ListView1->Row(selected >= 0 ? selected : 0);
  const std::string link =
      row.subItems.size() > kUrlColumn ? row.subItems[kUrlColumn] : std::string();
  ShowLink(link);
  OpenUrlInBrowser(link);
}

void TForm1::ShowNewsRows(const std::vector<TListRow>& rows) {
  ListView1->AddRows(rows);
  ListView1->SetHeadings(NewsHeadings(rows));
}

void TForm1::ShowLink(const std::string& link) {
  shownLink_ = QString::fromStdString(ScreenText(link));
  StatusBar1->showMessage(shownLink_);
}
