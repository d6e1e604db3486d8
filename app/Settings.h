// The user's settings file, an INI file at $XDG_CONFIG_HOME/dravelt/dravelt.conf: the feed
// addresses that the feed box remembers, the sources ([sources], whole addresses) and
// hosts ([hosts]) that replace those of the build, and the calendar's choices
// (app/CalendarSettings.h).
// Every part of it is optional.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/CalendarSettings.h"
#include "app/Endpoints.h"

// The keys of the sources that download, as the [sources] group names them.
inline constexpr const char* kDownloadingSourceKeys[] = {
    "feed_1", "feed_2", "feed_3", "feed_4", "calendar", "indicators", "rates"};

// How long a source is left alone after an answer unless the settings file says otherwise:
// five minutes for the calendar and the indicators, which share a source that limits its
// callers, none for the others.
std::chrono::seconds DefaultMinInterval(std::string_view sourceKey);

class QSettings;

// $XDG_CONFIG_HOME/dravelt/dravelt.conf, by default ~/.config/dravelt/dravelt.conf; empty
// when neither variable is set, which means no settings file.
std::string SettingsFilePath();

class TSettings {
 public:
  // Reads the file at `path` (none when empty or missing). A file that cannot be read or
  // parsed gives the defaults and one line on standard error, and is never written; a bad
  // or unknown key keeps its default, also with one line naming the file and the key.
  explicit TSettings(std::string path);
  // Waits for this object's writes, which run on the settings writer's thread.
  ~TSettings();
  TSettings(const TSettings&) = delete;
  TSettings& operator=(const TSettings&) = delete;

  // The minimum interval of the source `sourceKey`: its [sources] <key>_min_interval in
  // seconds, else DefaultMinInterval.
  std::chrono::seconds MinInterval(std::string_view sourceKey) const;

  // The file's path (empty for none), whether it could be read at start, and whether the
  // program may write it.
  const std::string& Path() const { return path_; }
  bool Readable() const { return readable_; }
  bool Writable() const { return writable_; }

  // `defaults` with the hosts of the [hosts] group in place of theirs, then the addresses
  // of the [sources] group in place of theirs.
  TEndpoints Endpoints(TEndpoints defaults) const;

  // The remembered feed addresses, most recent first, none of `builtIn` among them.
  std::vector<std::string> FeedHistory(const std::vector<std::string>& builtIn) const;
  // Remembers a successful load of `address` and writes the file, atomically, on the
  // settings writer's thread (app/SettingsWriter.h).
  void FeedLoaded(const std::string& address, const std::vector<std::string>& builtIn);

  // The calendar's choices of the file, or their defaults.
  const TCalendarChoices& Calendar() const { return calendar_; }
  // Keeps the zone and the lowest impact that the user chose in the event panel, and writes
  // the file, atomically, on the settings writer's thread.
  void CalendarChosen(const std::string& zone, TLowestImpact lowestImpact);

 private:
  // Has what `write` sets written into the file, unless it could not be read; `what` names
  // the values in the warning when it cannot be written. `write` runs on the writer's
  // thread, so it holds copies of its values.
  void Write(std::function<void(QSettings&)> write, std::string what);
  // The same on the writer's thread.
  void WriteNow(const std::function<void(QSettings&)>& write, const std::string& what);

  std::string path_;
  // Set back by the writer's thread when the file cannot be written.
  std::atomic<bool> writable_ = true;
  bool readable_ = true;
  std::vector<std::pair<const THostKey*, std::string>> hosts_;
  std::vector<std::pair<const TSourceKey*, std::string>> sources_;
  std::vector<std::string> history_;
  std::map<std::string, std::chrono::seconds, std::less<>> minIntervals_;
  TCalendarChoices calendar_ = DefaultCalendarChoices();
};
