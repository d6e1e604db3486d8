/*
 * Wraps the process environment in plain strings, where an unset variable and an empty one look
 * alike.
 */
#include "text/Environment.h"

#include <cstdlib>

std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string XdgHomeFolder(const char* variable, std::string_view homeDefault) {
  const std::string folder = EnvironmentValue(variable);
  // A relative value counts as unset.
  if (folder.starts_with('/')) return folder;
  const std::string home = EnvironmentValue("HOME");
  return home.empty() ? std::string() : home + "/" + std::string(homeDefault);
}

std::vector<std::string> ColonList(std::string_view list) {
  std::vector<std::string> entries;
  while (!list.empty()) {
    const std::size_t colon = list.find(':');
    // A colon at position 0 means an empty entry, which is skipped.
    if (colon != 0) entries.emplace_back(list.substr(0, colon));
    list.remove_prefix(colon == std::string_view::npos ? list.size() : colon + 1);
  }
  return entries;
}
