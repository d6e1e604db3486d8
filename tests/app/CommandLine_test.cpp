#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include "BuildSettings.h"

using TAction = TCommandLine::TAction;

TEST(CommandLine, AnswersHelpAndVersionAndLeavesQtItsOwnOptions) {
  const struct {
    const char* name;
    std::vector<std::string> args;
    TAction action;
    std::string error;
  } cases[] = {
      {"nothing", {}, TAction::Run, ""},
      {"help", {"--help"}, TAction::Help, ""},
      {"help, short", {"-h"}, TAction::Help, ""},
      {"version", {"--version"}, TAction::Version, ""},
      {"version, short", {"-v"}, TAction::Version, ""},
      {"help after Qt's options", {"-platform", "offscreen", "--help"}, TAction::Help, ""},
      {"Qt's options with their values",
       {"-platform", "xcb", "-style", "Fusion", "--platformtheme", "qt6ct"},
       TAction::Run,
       ""},
      {"Qt's options with equals signs",
       {"-style=Fusion", "-qmljsdebugger=port:1"},
       TAction::Run,
       ""},
      {"Qt's flags", {"-reverse", "--widgetcount"}, TAction::Run, ""},
      {"an unknown option", {"--colour"}, TAction::Error, "dravelt: unknown option '--colour'"},
      {"an unknown option after Qt's",
       {"-style", "Fusion", "-x"},
       TAction::Error,
       "dravelt: unknown option '-x'"},
      {"a flag given a value",
       {"-reverse=yes"},
       TAction::Error,
       "dravelt: unknown option '-reverse=yes'"},
      {"Qt's option without its value",
       {"-style"},
       TAction::Error,
       "dravelt: option '-style' needs a value"},
      {"an argument", {"feed.xml"}, TAction::Error, "dravelt: unexpected argument 'feed.xml'"},
      {"a lone dash", {"-"}, TAction::Error, "dravelt: unexpected argument '-'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TCommandLine line = ReadCommandLine(c.args);
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.error, c.error);
  }
}

TEST(CommandLine, VersionAndUsageNameTheProgram) {
  EXPECT_EQ(VersionText(), std::string("dravelt ") + build_settings::Version + "\n");
  EXPECT_TRUE(UsageText().starts_with("Usage: dravelt [OPTION]...\n"));
  EXPECT_NE(UsageText().find("--version"), std::string::npos);
}
