/*
 * Parses key files and turns an Exec value into an argument list. KeyFileLines cuts the text into
 * grouped key lines, and DesktopEntryValue searches those and resolves the escapes of the value it
 * finds. That result is what ExecCommand expects: string escapes go first, quotes and field codes
 * second.
 */
#include "desktop/DesktopEntry.h"

#include "text/Text.h"

namespace {

constexpr std::string_view kMainGroup = "Desktop Entry";

// One pass from left to right, so a resolved character is not read again: two backslashes and an n
// give one backslash and an n. A lone backslash at the end stays.
std::string Unescaped(std::string_view value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\' || i + 1 == value.size()) {
      out += value[i];
      continue;
    }
    switch (value[++i]) {
      case 's':
        out += ' ';
        break;
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case 'r':
        out += '\r';
        break;
      case '\\':
        out += '\\';
        break;
      // A backslash before anything else stays, for the quoting rules of Exec.
      default:
        out += '\\';
        out += value[i];
    }
  }
  return out;
}

bool IsLinkCode(char code) { return code == 'u' || code == 'U' || code == 'f' || code == 'F'; }

}  // namespace

// The group carries over from line to line until the next header replaces it. The last line needs
// no newline.
std::vector<TKeyFileLine> KeyFileLines(std::string_view text) {
  std::vector<TKeyFileLine> lines;
  std::string_view group;
  bool inGroup = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = TrimView(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.starts_with('#')) continue;
    if (line.starts_with('[') && line.ends_with(']')) {
      group = line.substr(1, line.size() - 2);
      inGroup = true;
      continue;
    }
    const std::size_t equals = line.find('=');
    if (!inGroup || equals == std::string_view::npos) continue;
    // Only the first equals sign splits, so "Exec=env A=1 app" gives the value "env A=1 app".
    lines.push_back({group, TrimView(line.substr(0, equals)), TrimView(line.substr(equals + 1))});
  }
  return lines;
}

// The first matching line wins when a key is repeated. Each call parses the entry again.
std::optional<std::string> DesktopEntryValue(std::string_view entry, std::string_view key) {
  for (const TKeyFileLine& line : KeyFileLines(entry)) {
    if (line.group == kMainGroup && line.key == key) return Unescaped(line.value);
  }
  return std::nullopt;
}

std::vector<std::string> ListValue(std::string_view value) {
  std::vector<std::string> items;
  while (!value.empty()) {
    const std::size_t semicolon = value.find(';');
    const std::string_view item = TrimView(value.substr(0, semicolon));
    if (!item.empty()) items.emplace_back(item);
    value.remove_prefix(semicolon == std::string_view::npos ? value.size() : semicolon + 1);
  }
  return items;
}

std::optional<std::vector<std::string>> ExecCommand(std::string_view exec,
                                                    const std::string& link) {
  std::vector<std::string> command;
  std::string word;
  bool inWord = false;  // something, even an empty pair of quotes, began a word
  bool linkUsed = false;
  bool programFromLink = false;
  const auto endWord = [&] {
    // Tests the flag and not the word's length, so a pair of empty quotes still yields an empty
    // argument.
    if (inWord) command.push_back(word);
    word.clear();
    inWord = false;
  };
  for (std::size_t i = 0; i < exec.size(); ++i) {
    const char c = exec[i];
    if (c == ' ' || c == '\t') {
      endWord();
    } else if (c == '"') {
      // Field codes inside quotes are left as written: the link never lands inside a
      // quoted string that some shell of the entry's would read.
      inWord = true;
      for (++i; i < exec.size() && exec[i] != '"'; ++i) {
        // Stepping over the backslash keeps an escaped quote from ending the loop.
        if (exec[i] == '\\' && i + 1 < exec.size()) ++i;
        word += exec[i];
      }
      if (i == exec.size()) return std::nullopt;
    } else if (c == '%' && i + 1 < exec.size()) {
      // An unknown code is consumed without beginning a word, so a lone "%i" leaves no empty
      // argument.
      const char code = exec[++i];
      if (code == '%') {
        word += '%';
        inWord = true;
      } else if (IsLinkCode(code)) {
        word += link;
        inWord = true;
        linkUsed = true;
        // No finished word yet means this one is the program: "%u --new" and "app%u" are both
        // refused.
        if (command.empty()) programFromLink = true;
      }
    } else {
      word += c;
      inWord = true;
    }
  }
  endWord();
  if (command.empty() || programFromLink) return std::nullopt;
  if (!linkUsed) command.push_back(link);
  return command;
}
