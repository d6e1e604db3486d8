#include "app/CommandLine.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "BuildSettings.h"

namespace {

// The options of Qt's application objects on Linux, as their documentation lists them;
// Qt accepts each with one dash or two.
constexpr std::array<std::string_view, 18> kQtOptionsWithValue = {"platform",
                                                                  "platformpluginpath",
                                                                  "platformtheme",
                                                                  "plugin",
                                                                  "qwindowgeometry",
                                                                  "geometry",
                                                                  "qwindowicon",
                                                                  "icon",
                                                                  "qwindowtitle",
                                                                  "title",
                                                                  "session",
                                                                  "display",
                                                                  "name",
                                                                  "visual",
                                                                  "style",
                                                                  "stylesheet",
                                                                  "dialogs",
                                                                  "qmljsdebugger"};
constexpr std::array<std::string_view, 7> kQtFlags = {"reverse", "widgetcount", "nograb", "dograb",
                                                      "sync",    "testability", "qdevel"};

template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& names, std::string_view name) {
  return std::ranges::find(names, name) != names.end();
}

}  // namespace

TCommandLine ReadCommandLine(const std::vector<std::string>& args) {
  TCommandLine line;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "-h" || arg == "--help") return {TCommandLine::TAction::Help, {}};
    if (arg == "-v" || arg == "--version") return {TCommandLine::TAction::Version, {}};
    std::string_view name = arg;
    if (!name.starts_with('-') || name == "-" || name == "--") {
      return {TCommandLine::TAction::Error, "dravelt: unexpected argument '" + arg + "'"};
    }
    name.remove_prefix(name.starts_with("--") ? 2 : 1);
    const std::size_t equals = name.find('=');
    const std::string_view bare = name.substr(0, equals);
    if (Contains(kQtFlags, bare) && equals == std::string_view::npos) continue;
    if (Contains(kQtOptionsWithValue, bare)) {
      if (equals != std::string_view::npos) continue;
      if (i + 1 < args.size()) {
        ++i;
        continue;
      }
      return {TCommandLine::TAction::Error, "dravelt: option '" + arg + "' needs a value"};
    }
    return {TCommandLine::TAction::Error, "dravelt: unknown option '" + arg + "'"};
  }
  return line;
}

std::string UsageText() {
  return "Usage: dravelt [OPTION]...\n"
         "Forex market information for traders: news feeds, the economic calendar, "
         "indicators,\n"
         "rates with their trade range and Value at Risk, a market clock and web panes.\n"
         "\n"
         "  -h, --help       print this help and exit\n"
         "  -v, --version    print the version and exit\n"
         "\n"
         "The options of Qt work as in every Qt program, for example -platform NAME,\n"
         "-style NAME or -reverse. The settings file is $XDG_CONFIG_HOME/dravelt/dravelt.conf;\n"
         "see dravelt(1).\n";
}

std::string VersionText() { return std::string("dravelt ") + build_settings::Version + "\n"; }
