#include "retrieval/Browser.h"

#include <cstdlib>
#include <string_view>
#include <vector>

#include "retrieval/Programs.h"
#include "retrieval/Text.h"
#include "retrieval/XdgBrowser.h"

namespace {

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

// The first entry of $BROWSER split into words: program and options as the user wrote
// them, the link put where "%s" stands or else appended. Empty when $BROWSER names none.
std::vector<std::string> BrowserVariableCommand(const std::string& link) {
  const char* variable = std::getenv("BROWSER");
  std::string_view entry = variable ? std::string_view(variable) : std::string_view();
  entry = entry.substr(0, entry.find(':'));
  std::vector<std::string> command;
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

}  // namespace

bool OpenUrlInBrowser(const std::string& link) {
  // A link comes from a feed; it must never reach the browser as one of its options.
  if (link.starts_with('-')) return false;
  std::vector<std::string> command = BrowserVariableCommand(link);
  if (command.empty()) {
    const std::string program = XdgBrowserProgram();
    if (!program.empty()) command = {program, link};
  }
  if (command.empty()) return false;
  const std::string program = FindProgram(command.front());
  if (program.empty()) return false;
  StartDetached(program, command);
  return true;
}
