#include "desktop/Browser.h"

#include <string_view>
#include <vector>

#include "text/Environment.h"
#include "desktop/Programs.h"
#include "text/Text.h"
#include "desktop/XdgHandler.h"

namespace {

using TCommand = std::vector<std::string>;

// One word of a $BROWSER entry with "%s" standing for the link and "%%" for "%".
std::string Substituted(std::string_view word, const std::string& link, bool& used) {
  std::string out;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (word[i] == '%' && i + 1 < word.size() && (word[i + 1] == 's' || word[i + 1] == '%')) {
      ++i;
      if (word[i] == 's') {
        out += link;
        used = true;
      } else {
        out += '%';
      }
    } else {
      out += word[i];
    }
  }
  return out;
}

// One entry of $BROWSER split into words: program and options as the user wrote them, the
// link put where "%s" stands or else appended. Empty for a blank entry.
TCommand BrowserVariableCommand(std::string_view entry, const std::string& link) {
  TCommand command;
  bool used = false;
  while (!(entry = TrimView(entry)).empty()) {
    std::size_t end = 0;
    while (end < entry.size() && !IsBlank(entry[end])) ++end;
    // The program itself is never taken from the link.
    command.push_back(command.empty() ? std::string(entry.substr(0, end))
                                      : Substituted(entry.substr(0, end), link, used));
    entry.remove_prefix(end);
  }
  if (!command.empty() && !used) command.push_back(link);
  return command;
}

// The scheme of a link in lower case ("mailto" of "MailTo:a@b.test"); empty when the
// link does not begin with one.
std::string SchemeOf(const std::string& link) {
  const std::size_t colon = link.find(':');
  if (colon == std::string::npos || colon == 0) return {};
  std::string scheme;
  for (std::size_t i = 0; i < colon; ++i) {
    const char c = LowerAscii(link[i]);
    const bool letter = c >= 'a' && c <= 'z';
    const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
    if (!letter && (i == 0 || !other)) return {};
    scheme += c;
  }
  return scheme;
}

bool Start(const TCommand& command) {
  if (command.empty()) return false;
  const std::string program = FindProgram(command.front());
  return !program.empty() && StartDetached(program, command);
}

bool StartFirst(const std::vector<TCommand>& commands) {
  for (const TCommand& command : commands) {
    if (Start(command)) return true;
  }
  return false;
}

bool StartWebBrowser(const std::string& link, const std::string& scheme) {
  for (const std::string& entry : ColonList(EnvironmentValue("BROWSER"))) {
    if (Start(BrowserVariableCommand(entry, link))) return true;
  }
  const std::string webScheme = scheme == "https" ? "https" : "http";
  return StartFirst(XdgHandlerCommands("x-scheme-handler/" + webScheme, link));
}

}  // namespace

bool OpenUrlInBrowser(const std::string& link) {
  // A link comes from a feed; it must never reach a program as one of its options.
  if (link.starts_with('-')) return false;
  const std::string scheme = SchemeOf(link);
  if (!scheme.empty() && scheme != "http" && scheme != "https" &&
      StartFirst(XdgHandlerCommands("x-scheme-handler/" + scheme, link))) {
    return true;
  }
  return StartWebBrowser(link, scheme);
}
