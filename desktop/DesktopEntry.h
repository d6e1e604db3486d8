// Reading the desktop's key files: desktop entries (*.desktop) and mimeapps.list.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One "key=value" line of a key file, with the group ("[Desktop Entry]") it stands in.
// Key and value are trimmed; the value is as written, escapes and all.
struct TKeyFileLine {
  std::string_view group;
  std::string_view key;
  std::string_view value;
};

// The key lines of `text` in order; comments, blank lines and lines before the first
// group are left out. Views into `text`.
std::vector<TKeyFileLine> KeyFileLines(std::string_view text);

// The value of `key` in the [Desktop Entry] group, with the escapes of string values
// ("\s", "\n", "\t", "\r", "\\") resolved; nothing when the key is not there.
std::optional<std::string> DesktopEntryValue(std::string_view entry, std::string_view key);

// The ";"-separated items of a list value, empty ones left out.
std::vector<std::string> ListValue(std::string_view value);

// The program and arguments of an Exec value (escapes already resolved) for opening
// `link`: words split at blanks, double quotes grouping a word (inside them a backslash
// keeps the next character), "%u", "%U", "%f" and "%F" replaced by the link as one
// argument, "%%" by "%", every other field code dropped. The link is appended when the
// value has no place for it. Nothing when the value is empty, a quote is left open, or the
// program itself would come from the link.
//
//   ExecCommand("env MOZ_X11=1 \"/opt/fire fox\" %u", "http://a.test/")
//   // {"env", "MOZ_X11=1", "/opt/fire fox", "http://a.test/"}
std::optional<std::vector<std::string>> ExecCommand(std::string_view exec, const std::string& link);
