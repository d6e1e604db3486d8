// The user's settings file, an INI file at $XDG_CONFIG_HOME/dravelt/dravelt.conf: the feed
// addresses that the feed box remembers, and the sources ([sources], whole addresses) and
// hosts ([hosts]) that replace those of the build.
// Every part of it is optional.
#pragma once

#include <string>
#include <vector>

#include "app/Endpoints.h"

// $XDG_CONFIG_HOME/dravelt/dravelt.conf, by default ~/.config/dravelt/dravelt.conf; empty
// when neither variable is set, which means no settings file.
std::string SettingsFilePath();

class TSettings {
 public:
  // Reads the file at `path` (none when empty or missing). A file that cannot be read or
  // parsed gives the defaults and one line on standard error, and is never written; a bad
  // or unknown key keeps its default, also with one line naming the file and the key.
  explicit TSettings(std::string path);

  // `defaults` with the hosts of the [hosts] group in place of theirs, then the addresses
  // of the [sources] group in place of theirs.
  TEndpoints Endpoints(TEndpoints defaults) const;

  // The remembered feed addresses, most recent first, none of `builtIn` among them.
  std::vector<std::string> FeedHistory(const std::vector<std::string>& builtIn) const;
  // Remembers a successful load of `address` and writes the file at once, atomically.
  void FeedLoaded(const std::string& address, const std::vector<std::string>& builtIn);

 private:
  std::string path_;
  bool writable_ = true;
  std::vector<std::pair<const THostKey*, std::string>> hosts_;
  std::vector<std::pair<const TSourceKey*, std::string>> sources_;
  std::vector<std::string> history_;
};
