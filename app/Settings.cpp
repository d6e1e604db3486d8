#include "app/Settings.h"

#include <QFileInfo>
#include <QSettings>
#include <algorithm>
#include <iostream>

#include "app/FeedHistory.h"
#include "app/SettingsWriter.h"
#include "text/Environment.h"

namespace {

constexpr const char* kHostsGroup = "hosts";
constexpr const char* kSourcesGroup = "sources";
constexpr std::string_view kMinIntervalSuffix = "_min_interval";
// A week: anything longer is a slip of the keyboard rather than a wish.
constexpr std::chrono::seconds kLongestMinInterval = std::chrono::hours(24 * 7);
constexpr const char* kFeedsArray = "feeds";
constexpr const char* kAddressKey = "address";

void Warn(const std::string& path, const std::string& what) {
  std::cerr << "dravelt: " << path << ": " << what << '\n';
}

// A value with a comma would come back as a list: never a host or an address.
std::string TextValue(const QSettings& settings, const QString& name) {
  const QVariant value = settings.value(name);
  return value.typeId() == QMetaType::QString ? value.toString().toStdString() : std::string();
}

// The [sources] <key>_min_interval values of `settings`: whole seconds from 0 to a week;
// any other value, or a key of no downloading source, is warned about and left out.
std::map<std::string, std::chrono::seconds, std::less<>> ReadMinIntervals(QSettings& settings,
                                                                          const std::string& path) {
  std::map<std::string, std::chrono::seconds, std::less<>> intervals;
  settings.beginGroup(kSourcesGroup);
  for (const QString& name : settings.childKeys()) {
    const std::string key = name.toStdString();
    if (!key.ends_with(kMinIntervalSuffix)) continue;
    const std::string source = key.substr(0, key.size() - kMinIntervalSuffix.size());
    if (std::ranges::find(kDownloadingSourceKeys, source) == std::end(kDownloadingSourceKeys)) {
      Warn(path, "[sources] " + key + ": not a source that downloads; ignored");
      continue;
    }
    bool number = false;
    const qlonglong seconds =
        QString::fromStdString(TextValue(settings, name)).trimmed().toLongLong(&number);
    if (!number || seconds < 0 || std::chrono::seconds(seconds) > kLongestMinInterval) {
      Warn(path,
           "[sources] " + key + ": not a number of seconds from 0 to 604800; the default is used");
      continue;
    }
    intervals[source] = std::chrono::seconds(seconds);
  }
  settings.endGroup();
  return intervals;
}

}  // namespace

std::chrono::seconds DefaultMinInterval(std::string_view sourceKey) {
  return sourceKey == "calendar" || sourceKey == "indicators" ? std::chrono::minutes(5)
                                                              : std::chrono::seconds(0);
}

std::string SettingsFilePath() {
  const std::string config = XdgHomeFolder("XDG_CONFIG_HOME", ".config");
  return config.empty() ? std::string() : config + "/dravelt/dravelt.conf";
}

TSettings::TSettings(std::string path) : path_(std::move(path)) {
  // What this run has posted is the file as it is now.
  SettingsWriter::Flush();
  if (path_.empty()) {
    writable_ = false;
    return;
  }
  const QString file = QString::fromStdString(path_);
  const QFileInfo info(file);
  if (!info.exists()) return;
  QSettings settings(file, QSettings::IniFormat);
  if (!info.isFile() || !info.isReadable() || settings.status() != QSettings::NoError) {
    Warn(path_, "cannot be read; the program runs with its defaults and leaves the file alone");
    writable_ = false;
    readable_ = false;
    return;
  }
  const int count = settings.beginReadArray(kFeedsArray);
  for (int i = 0; i < count; ++i) {
    settings.setArrayIndex(i);
    history_.push_back(settings.value(kAddressKey).toString().toStdString());
  }
  settings.endArray();

  settings.beginGroup(kHostsGroup);
  for (const QString& name : settings.childKeys()) {
    const std::string key = name.toStdString();
    const auto known =
        std::ranges::find_if(HostKeys(), [&](const THostKey& k) { return key == k.key; });
    if (known == HostKeys().end()) {
      Warn(path_, "[hosts] " + key + ": not a site of the program; ignored");
      continue;
    }
    const std::string host = TextValue(settings, name);
    if (!IsHostAndPort(host)) {
      Warn(path_, "[hosts] " + key + ": not a host with an optional port; the default is used");
      continue;
    }
    hosts_.emplace_back(&*known, host);
  }
  settings.endGroup();

  settings.beginGroup(kSourcesGroup);
  for (const QString& name : settings.childKeys()) {
    const std::string key = name.toStdString();
    if (key.ends_with(kMinIntervalSuffix)) continue;  // see ReadMinIntervals
    const auto known =
        std::ranges::find_if(SourceKeys(), [&](const TSourceKey& k) { return key == k.key; });
    if (known == SourceKeys().end()) {
      Warn(path_, "[sources] " + key + ": not a source of the program; ignored");
      continue;
    }
    const std::string url = TextValue(settings, name);
    if (!IsSafeUrl(url)) {
      Warn(path_, "[sources] " + key +
                      ": not a whole http or https address in the safe form; the default is used");
      continue;
    }
    sources_.emplace_back(&*known, url);
  }
  settings.endGroup();

  calendar_ = ReadCalendarChoices(settings, [this](const std::string& what) { Warn(path_, what); });
  minIntervals_ = ReadMinIntervals(settings, path_);
}

std::chrono::seconds TSettings::MinInterval(std::string_view sourceKey) const {
  const auto it = minIntervals_.find(sourceKey);
  return it != minIntervals_.end() ? it->second : DefaultMinInterval(sourceKey);
}

TSettings::~TSettings() { SettingsWriter::Flush(); }

TEndpoints TSettings::Endpoints(TEndpoints defaults) const {
  for (const auto& [key, host] : hosts_) SetHost(defaults, *key, host);
  // A whole address says more than a host: it wins over [hosts].
  for (const auto& [key, url] : sources_) defaults.*key->url = url;
  return defaults;
}

std::vector<std::string> TSettings::FeedHistory(const std::vector<std::string>& builtIn) const {
  // Cleaned on each request, since the built-in feeds depend on the hosts and are known only to
  // the caller.
  return CleanFeedHistory(history_, builtIn);
}

void TSettings::FeedLoaded(const std::string& address, const std::vector<std::string>& builtIn) {
  history_ = WithFeedLoaded(CleanFeedHistory(history_, builtIn), address, builtIn);
  Write(
      [history = history_](QSettings& settings) {
        // Only the array's keys: the group holds other settings of the feeds too.
        settings.beginGroup(kFeedsArray);
        for (const QString& entry : settings.childGroups()) settings.remove(entry);
        settings.remove("size");
        settings.endGroup();
        settings.beginWriteArray(kFeedsArray, static_cast<int>(history.size()));
        for (std::size_t i = 0; i < history.size(); ++i) {
          settings.setArrayIndex(static_cast<int>(i));
          settings.setValue(kAddressKey, QString::fromStdString(history[i]));
        }
        settings.endArray();
      },
      "the feed box's addresses");
}

void TSettings::CalendarChosen(const std::string& zone, TLowestImpact lowestImpact) {
  calendar_.zone = zone;
  calendar_.lowestImpact = lowestImpact;
  Write([choices = calendar_](QSettings& settings) { WriteCalendarChoices(settings, choices); },
        "the calendar's zone and lowest impact");
}

void TSettings::Write(std::function<void(QSettings&)> write, std::string what) {
  if (!writable_) return;
  SettingsWriter::Post([this, write = std::move(write), what = std::move(what)] {
    WriteNow(write, what);
  });
}

void TSettings::WriteNow(const std::function<void(QSettings&)>& write, const std::string& what) {
  // A write before this one may have found the file bad.
  if (!writable_) return;
  // QSettings writes through a temporary file that replaces the old one in one step, and
  // keeps every other key of the file as it finds it then.
  QSettings settings(QString::fromStdString(path_), QSettings::IniFormat);
  // QSettings would rewrite a file that has gone bad since the start, losing what it
  // could not read.
  if (settings.status() != QSettings::NoError) {
    Warn(path_, "cannot be read any more; " + what + " are kept for this run only");
    writable_ = false;
    return;
  }
  write(settings);
  settings.sync();
  if (settings.status() != QSettings::NoError) {
    Warn(path_, "cannot be written; " + what + " are kept for this run only");
    writable_ = false;
  }
}
