/*
 * Checks the way from the text of a desktop entry to the argument list of a command.
 * DesktopEntryValue takes one key out of the main group and resolves the string escapes,
 * ExecCommand splits that value into arguments and puts a link in, and ListValue splits a
 * semicolon list. One test chains the first two, because each removes its own level of
 * backslashes.
 */
#include "desktop/DesktopEntry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::Optional;

namespace {

// The blank in the link matters: if the line were split after the link went in, the link would
// fall into two arguments and the cases below would fail.
const std::string kLink = "http://news.test/a b?q=1";

// The link is appended only when no code outside quotes has taken it. So sh -c "open %u" keeps its
// %u as written and gets the link as a fourth argument.
TEST(ExecCommand, SplitsTheExecLineAndPutsTheLinkInAsOneArgument) {
  struct Case {
    const char* name;
    std::string exec;
    std::vector<std::string> command;
  } cases[] = {
      {"program and %u", "firefox %u", {"firefox", kLink}},
      {"each link code", "a %f %F %U", {"a", kLink, kLink, kLink}},
      {"code inside a word", "a --url=%u", {"a", "--url=" + kLink}},
      {"no code: link appended", "a --new-window", {"a", "--new-window", kLink}},
      {"other codes dropped", "a %i %c %k %u %d", {"a", kLink}},
      {"double percent", "a 100%% %u", {"a", "100%", kLink}},
      {"blanks and tabs between words", "  a \t -x   %u ", {"a", "-x", kLink}},
      {"quoted program with a blank",
       "\"/opt/web browser/run\" %u",
       {"/opt/web browser/run", kLink}},
      {"escapes inside quotes", R"("a\"b" "c\\d" "\$e\`")", {"a\"b", "c\\d", "$e`", kLink}},
      {"empty quoted argument kept", "a \"\" %u", {"a", "", kLink}},
      {"quoted part inside a word", "a --title=\"A B\" %u", {"a", "--title=A B", kLink}},
      {"codes inside quotes left alone", "sh -c \"open %u\"", {"sh", "-c", "open %u", kLink}},
      {"wrapper", "env MOZ_X11=1 firefox %u", {"env", "MOZ_X11=1", "firefox", kLink}},
      {"flatpak",
       "flatpak run org.mozilla.firefox @@u %u @@",
       {"flatpak", "run", "org.mozilla.firefox", "@@u", kLink, "@@"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THAT(ExecCommand(c.exec, kLink), Optional(c.command));
  }
}

// There is no command when a quote stays open, when no program is left, or when the link would
// form the start of the program's name, as in %u.sh.
TEST(ExecCommand, GivesNothingForALineThatCannotBeUsed) {
  struct Case {
    const char* name;
    std::string exec;
  } cases[] = {
      {"empty", ""},
      {"blanks", "  \t "},
      {"open quote", "\"/opt/run %u"},
      {"only dropped codes", "%i %c"},
      {"program from the link", "%u"},
      {"program beginning with the link", "%u.sh --x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ExecCommand(c.exec, kLink), std::nullopt);
  }
}

TEST(DesktopEntryValue, ReadsAKeyOfTheMainGroupWithItsEscapesResolved) {
  struct Case {
    const char* name;
    std::string entry;
    std::optional<std::string> exec;
  } cases[] = {
      {"plain", "[Desktop Entry]\nName=Web\nExec=firefox %u\n", "firefox %u"},
      {"blanks around the equals sign", "[Desktop Entry]\nExec = firefox\n", "firefox"},
      {"CR LF lines", "[Desktop Entry]\r\nExec=firefox %u\r\n", "firefox %u"},
      {"string escapes", "[Desktop Entry]\nExec=a\\sb\\tc \"d\\\\\\\\e\"\n", "a b\tc \"d\\\\e\""},
      {"TryExec is not Exec", "[Desktop Entry]\nTryExec=a\nExec=b\n", "b"},
      {"comment", "[Desktop Entry]\n#Exec=a\nExec=b\n", "b"},
      {"action group after", "[Desktop Entry]\nExec=a\n[Desktop Action new]\nExec=b\n", "a"},
      {"action group before", "[Desktop Action new]\nExec=b\n[Desktop Entry]\nExec=a\n", "a"},
      {"outside any group", "Exec=a\n", std::nullopt},
      {"no Exec", "[Desktop Entry]\nName=Web\n", std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DesktopEntryValue(c.entry, "Exec"), c.exec);
  }
}

// Eight backslashes in the C++ literal are four in the entry. DesktopEntryValue makes them two,
// and ExecCommand, reading inside quotes, makes them one.
TEST(DesktopEntryValue, EscapedBackslashesReachTheProgramAsOne) {
  const auto exec = DesktopEntryValue("[Desktop Entry]\nExec=\"/opt/a\\\\\\\\b\" %u\n", "Exec");
  // The next line dereferences the optional, so the test has to stop here if it is empty.
  ASSERT_TRUE(exec);
  EXPECT_THAT(ExecCommand(*exec, kLink), Optional(ElementsAre("/opt/a\\b", kLink)));
}

// Blanks around an item go, and an item of blanks alone counts as empty: the piece after the last
// semicolon is one blank and gives nothing.
TEST(ListValue, KeepsTheNonEmptyItems) {
  EXPECT_THAT(ListValue(" a.desktop;;b.desktop ; "), ElementsAre("a.desktop", "b.desktop"));
  EXPECT_THAT(ListValue(""), ElementsAre());
}

}  // namespace
