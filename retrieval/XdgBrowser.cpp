/*
 * Finds the executable of the user's default browser by asking the XDG command-line tools for a
 * desktop entry name and then looking that entry up in the data folders. The folders are tried in
 * order of precedence, and the first entry that opens decides, even when it holds no Exec key. A
 * missing answer, entry or key comes out as an empty string, which callers have to check for.
 */
#include "retrieval/XdgBrowser.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "retrieval/Programs.h"
#include "retrieval/Text.h"

namespace {

// The desktop entry name on the first line of a tool's answer, such as "firefox.desktop".
std::string DesktopId(const std::optional<std::string>& answer) {
  if (!answer) return {};
  const std::string_view id = TrimView(std::string_view(*answer).substr(0, answer->find('\n')));
  // The id is appended to a folder path later, and a slash in it could lead out of the
  // applications folder.
  if (id.find('/') != std::string_view::npos) return {};
  return std::string(id);
}

std::string DefaultBrowserId() {
  const std::string id = DesktopId(OutputOf({"xdg-settings", "get", "default-web-browser"}));
  if (!id.empty()) return id;
  return DesktopId(OutputOf({"xdg-mime", "query", "default", "x-scheme-handler/http"}));
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// $XDG_DATA_HOME first, then each of $XDG_DATA_DIRS, with their usual defaults.
std::vector<std::string> DataFolders() {
  std::vector<std::string> folders;
  std::string home = Environment("XDG_DATA_HOME");
  if (home.empty() && !Environment("HOME").empty()) home = Environment("HOME") + "/.local/share";
  if (!home.empty()) folders.push_back(home);
  std::string dirs = Environment("XDG_DATA_DIRS");
  if (dirs.empty()) dirs = "/usr/local/share:/usr/share";
  std::string_view rest = dirs;
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    // An empty item is skipped: "/a::/b" gives "/a" and "/b". Without a colon, substr takes all
    // that is left.
    if (colon != 0) folders.emplace_back(rest.substr(0, colon));
    rest.remove_prefix(colon == std::string_view::npos ? rest.size() : colon + 1);
  }
  return folders;
}

std::optional<std::string> ReadEntry(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

// The first word of an Exec value; inside double quotes a backslash keeps the next character.
std::string FirstWord(std::string_view value) {
  if (value.empty() || value.front() != '"') {
    return std::string(value.substr(0, value.find_first_of(" \t")));
  }
  std::string word;
  for (std::size_t i = 1; i < value.size() && value[i] != '"'; ++i) {
    // Stepping over the backslash also keeps an escaped quote from ending the loop: "/opt/a\"b" %u
    // gives /opt/a"b.
    if (value[i] == '\\' && i + 1 < value.size()) ++i;
    word.push_back(value[i]);
  }
  return word;
}

}  // namespace

std::string DesktopExecProgram(std::string_view entry) {
  bool inMainGroup = false;
  while (!entry.empty()) {
    const std::size_t end = entry.find('\n');
    const std::string_view line = TrimView(entry.substr(0, end));
    // Moving `entry` on does not disturb `line`, which is a view of the same text.
    entry.remove_prefix(end == std::string_view::npos ? entry.size() : end + 1);
    if (line.starts_with('[')) {
      // Other groups, such as those of desktop actions, can have an Exec key of their own, which
      // must not be taken for the main one.
      inMainGroup = line == "[Desktop Entry]";
      continue;
    }
    const std::size_t equals = line.find('=');
    if (!inMainGroup || equals == std::string_view::npos) continue;
    if (TrimView(line.substr(0, equals)) == "Exec") {
      return FirstWord(TrimView(line.substr(equals + 1)));
    }
  }
  return {};
}

std::string XdgBrowserProgram() {
  const std::string id = DefaultBrowserId();
  if (id.empty()) return {};
  for (const std::string& folder : DataFolders()) {
    if (const auto entry = ReadEntry(folder + "/applications/" + id)) {
      return DesktopExecProgram(*entry);
    }
  }
  return {};
}
