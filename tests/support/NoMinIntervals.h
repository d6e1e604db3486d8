// Settings in which no source has a minimum interval, for window tests that load one source
// more than once to see what each answer does.
#pragma once

#include <string>

#include "app/Settings.h"
#include "tests/support/TempDir.h"

class NoMinIntervals {
 public:
  NoMinIntervals() : settings_(Written(dir_)) {}
  TSettings* Settings() { return &settings_; }

 private:
  static std::string Written(const TempDir& dir) {
    std::string text = "[sources]\n";
    for (const char* key : kDownloadingSourceKeys) text += std::string(key) + "_min_interval = 0\n";
    dir.Write("dravelt.conf", text);
    return dir.File("dravelt.conf").string();
  }

  TempDir dir_;
  TSettings settings_;
};
