/*
 * Checks that a link is handed to the right program as one argument, by starting real processes in
 * a made-up desktop. Small shell scripts play the browser and the mail program and append each
 * start to a file, which the tests read back and compare. The environment variables point into a
 * temporary folder, and each test adds the lists, entries and tools its case needs before it opens
 * a link. One group of cases goes through $BROWSER and another through the desktop's default
 * handlers, and the last tests cover links and setups that must start nothing.
 */
#include "desktop/Browser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/CaseName.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace fs = std::filesystem;

namespace {

// The program's file name, then its arguments.
using Call = std::vector<std::string>;
// A file of the stand-in desktop: its place in the test's folder and its text, in which
// "{dir}" stands for the test's folder. Files under bin/ are made executable.
using File = std::pair<std::string, std::string>;

// A folder standing in for the desktop: its own PATH, config and data folders and home, so
// that neither the machine's programs nor its XDG tools and lists are found unless a test
// puts them there.
class BrowserTest : public ::testing::Test {
 protected:
  // Each variable is set as its member is built, and Dir creates the folder it names, so the whole
  // environment stands before the body writes files into it.
  BrowserTest()
      : path_("PATH", Dir("bin")),
        browser_("BROWSER", std::nullopt),
        home_("HOME", Dir("home")),
        configHome_("XDG_CONFIG_HOME", Dir("config-home")),
        configDirs_("XDG_CONFIG_DIRS", Dir("config")),
        desktop_("XDG_CURRENT_DESKTOP", std::nullopt),
        dataHome_("XDG_DATA_HOME", Dir("data-home")),
        dataDirs_("XDG_DATA_DIRS", Dir("data-a") + ":" + Dir("data-b")) {
    for (const char* sub : {"data-home", "data-a", "data-b"}) {
      fs::create_directories(dir_.File(sub) / "applications");
    }
    // Stand-ins that record their starts, and a program whose interpreter is missing.
    for (const char* name : {"bin/standin", "bin/mailer", "web browser/standin"}) {
      // printf repeats its format for each argument, so one start writes the program's name, the
      // number of arguments, each argument and "end" on lines of their own: "standin", "1", the
      // link, "end". The script names its shell by full path, so it does not depend on the test's
      // PATH.
      Write(name, "#!/bin/sh\nprintf '%s\\n' \"${0##*/}\" \"$#\" \"$@\" end >> '" +
                      dir_.File("calls").string() + "'\n");
    }
    // The file exists and is executable, but exec fails because its interpreter is missing. A
    // check of the permissions alone would take it for a program that runs.
    Write("bin/broken", "#!/nowhere/sh\n");
    // PATH holds only the test's bin folder, so the case with an env wrapper finds env through
    // this link.
    fs::create_symlink("/usr/bin/env", dir_.File("bin/env"));
  }

  // Creates the folder as well as naming it, which is why the constructor can use it for values of
  // variables.
  std::string Dir(const std::string& name) const {
    fs::create_directories(dir_.File(name));
    return dir_.File(name).string();
  }

  // Searches from the start after each replacement, 5 being the length of "{dir}". The folder's
  // own path must not contain that text, or the loop would not end.
  std::string Expand(std::string text) const {
    for (std::size_t at; (at = text.find("{dir}")) != std::string::npos;) {
      text.replace(at, 5, dir_.Path().string());
    }
    return text;
  }

  void Write(const std::string& relative, const std::string& text) const {
    const fs::path path = dir_.File(relative);
    fs::create_directories(path.parent_path());
    WriteFileBytes(path, Expand(text));
    // The second condition is for "web browser/standin", which lies outside PATH and has a space
    // in its folder's name. It does not match "standin.desktop".
    if (relative.starts_with("bin/") || relative.ends_with("/standin")) {
      fs::permissions(path, fs::perms::owner_all);
    }
  }

  void WriteAll(const std::vector<File>& files) const {
    for (const auto& [relative, text] : files) Write(relative, text);
  }

  // The starts recorded so far, complete ones only.
  std::vector<Call> Calls() const {
    std::vector<Call> calls;
    // The first start creates the file, so its absence means no starts rather than an error.
    if (!dir_.Exists("calls")) return calls;
    std::istringstream log(dir_.Read("calls"));
    std::string name;
    std::string count;
    while (std::getline(log, name) && std::getline(log, count)) {
      // One more than the recorded count, to make room for the program's name at index 0. The
      // record is read line by line, so arguments with line breaks cannot be used in the cases.
      Call call(std::stoul(count) + 1);
      call[0] = name;
      for (std::size_t i = 1; i < call.size(); ++i) std::getline(log, call[i]);
      std::string end;
      // A record without its closing "end" is still being written. It is dropped here and picked
      // up by a later read.
      if (!std::getline(log, end) || end != "end") break;
      calls.push_back(call);
    }
    return calls;
  }

  // A started program runs detached, so its record is awaited, for a bounded while.
  std::vector<Call> AwaitCalls(std::size_t count) const {
    // At most 3000 waits of 10 ms, about 30 seconds. When they run out, the records found so far
    // are returned, and the caller's comparison fails instead of the test hanging.
    for (int i = 0; i < 3000 && Calls().size() < count; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return Calls();
  }

  // Declared before the variables because their initialisers call Dir, which uses it. It is also
  // destroyed after them, so the folder outlives the settings that point into it.
  TempDir dir_;
  ScopedEnv path_;
  ScopedEnv browser_;
  ScopedEnv home_;
  ScopedEnv configHome_;
  ScopedEnv configDirs_;
  ScopedEnv desktop_;
  ScopedEnv dataHome_;
  ScopedEnv dataDirs_;
};

// The space, "?" and "&" would be split or interpreted if the link passed through a shell, and
// "%20" would be damaged if it were expanded like the placeholders around it.
const std::string kLink = "http://news.test/a b?q=1&r=%20x";

struct VariableCase {
  const char* name;
  std::string variable;  // $BROWSER, "{dir}" standing for the test's folder
  std::string link;
  Call call;
};

// Entries are separated by colons and tried in order, and an empty one, as in
// "no-such-browser::standin", is skipped. Within an entry "%s" becomes the link, even inside a
// word, and "%%" becomes "%", so "standin 100%% %s" starts standin with "100%" and the link. An
// entry without "%s" gets the link at its end.
const VariableCase kVariableCases[] = {
    {"link with spaces as one argument", "{dir}/bin/standin", kLink, {"standin", kLink}},
    {"mailto without a mail handler goes to the browser",
     "{dir}/bin/standin",
     "mailto:author@maker.test",
     {"standin", "mailto:author@maker.test"}},
    {"program found on PATH", "standin", kLink, {"standin", kLink}},
    {"options kept and the link appended",
     "standin --new-window",
     kLink,
     {"standin", "--new-window", kLink}},
    {"placeholder where the link goes",
     "standin --new-window %s --private",
     kLink,
     {"standin", "--new-window", kLink, "--private"}},
    {"placeholder inside a word", "standin --url=%s", kLink, {"standin", "--url=" + kLink}},
    {"double percent is one percent", "standin 100%% %s", kLink, {"standin", "100%", kLink}},
    {"missing first entry skipped", "/nowhere/browser %s:standin", kLink, {"standin", kLink}},
    {"entry not on PATH skipped", "no-such-browser::standin", kLink, {"standin", kLink}},
    {"entry that cannot be executed skipped", "broken:mailer", kLink, {"mailer", kLink}},
    {"the first entry that starts is the only one", "standin:mailer", kLink, {"standin", kLink}},
};

class FromBrowserVariable : public BrowserTest,
                            public ::testing::WithParamInterface<VariableCase> {};

TEST_P(FromBrowserVariable, StartsTheFirstEntryThatRunsWithTheLinkAsOneArgument) {
  // Replaces the fixture's unset variable for this test. The text is expanded here because the
  // table is built before any test folder exists.
  const ScopedEnv browser("BROWSER", Expand(GetParam().variable));
  EXPECT_TRUE(OpenUrlInBrowser(GetParam().link));
  // The middle process is reaped and the browser belongs to init: no child remains.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  // waitpid would return 0 for a child still running and its process id for one that had ended
  // unreaped. Only -1 with ECHILD shows that there is no child at all.
  EXPECT_EQ(errno, ECHILD);
  EXPECT_THAT(AwaitCalls(1), ElementsAre(GetParam().call));
}

INSTANTIATE_TEST_SUITE_P(Browser, FromBrowserVariable, ::testing::ValuesIn(kVariableCases),
                         CaseName<VariableCase>);

struct DesktopCase {
  const char* name;
  std::vector<File> files;
  std::string link;
  Call call;
  // Comes last and has a default, so cases that do not depend on the desktop's name can leave it
  // out.
  std::optional<std::string> currentDesktop = std::nullopt;
};

// Answers only this exact question. For other arguments the test fails, so the script prints
// nothing and ends with a nonzero status.
const std::string kSettingsTool =
    "#!/bin/sh\n[ \"$*\" = 'get default-web-browser' ] && echo standin.desktop\n";
// The spaces around the answer are deliberate: the name has to be trimmed before it is looked up
// as a file.
const std::string kMimeTool =
    "#!/bin/sh\n[ \"$*\" = 'query default x-scheme-handler/http' ] && echo ' standin.desktop '\n";
const std::string kEntryFile = "data-home/applications/standin.desktop";

// A desktop entry with an action of its own, whose Exec must never be taken for the entry's.
std::string Entry(const std::string& exec, const std::string& moreKeys = "") {
  // The extra keys go in before the second group so that they belong to the entry itself. Each has
  // to end with a line break, or the next group's heading would be joined to it.
  return "[Desktop Entry]\nType=Application\nName=Stand-in\nExec=" + exec + "\n" + moreKeys +
         "[Desktop Action other]\nExec=/nowhere/other\n";
}

// The text ends inside its group, so a case can append another "type=id" line for a second scheme.
// Several ids are separated by semicolons, in order of preference.
std::string DefaultsList(const std::string& mimeType, const std::string& ids) {
  return "[Default Applications]\n" + mimeType + "=" + ids + "\n";
}

const DesktopCase kDesktopCases[] = {
    // The XDG tools, when they are installed.
    {"xdg-settings names it",
     {{"bin/xdg-settings", kSettingsTool}, {kEntryFile, Entry("standin %u")}},
     kLink,
     {"standin", kLink}},
    {"xdg-mime names it, in a data folder",
     {{"bin/xdg-mime", kMimeTool},
      {"data-b/applications/standin.desktop", Entry("{dir}/bin/standin")}},
     kLink,
     {"standin", kLink}},
    {"xdg-mime after a failing xdg-settings",
     {{"bin/xdg-settings", "#!/bin/sh\nexit 2\n"},
      {"bin/xdg-mime", kMimeTool},
      {"data-a/applications/standin.desktop", Entry("standin %U")}},
     kLink,
     {"standin", kLink}},
    {"data home defaults to the home folder",
     {{"bin/xdg-settings", kSettingsTool},
      {"home/.local/share/applications/standin.desktop", Entry("standin")}},
     kLink,
     {"standin", kLink}},
    // Without the tools: the mimeapps.list files and the entries themselves.
    {"default of the config home's list",
     {{"config-home/mimeapps.list", DefaultsList("x-scheme-handler/http", "standin.desktop")},
      {kEntryFile, Entry("standin %u")}},
     kLink,
     {"standin", kLink}},
    {"https has its own default",
     {{"config/mimeapps.list", DefaultsList("x-scheme-handler/http", "other.desktop") +
                                   "x-scheme-handler/https=standin.desktop\n"},
      {kEntryFile, Entry("standin --secure %u")},
      {"data-home/applications/other.desktop", Entry("mailer %u")}},
     "https://news.test/",
     {"standin", "--secure", "https://news.test/"}},
    {"list of the current desktop first",
     {{"config-home/mimeapps.list", DefaultsList("x-scheme-handler/http", "other.desktop")},
      {"config-home/x-test-mimeapps.list",
       DefaultsList("x-scheme-handler/http", "standin.desktop")},
      {kEntryFile, Entry("standin %u")},
      {"data-home/applications/other.desktop", Entry("mailer %u")}},
     kLink,
     {"standin", kLink},
     "GNOME:X-Test"},
    {"list in a data folder",
     {{"data-b/applications/mimeapps.list",
       DefaultsList("x-scheme-handler/http", "standin.desktop")},
      {"data-b/applications/standin.desktop", Entry("standin %u")}},
     kLink,
     {"standin", kLink}},
    {"hidden and missing defaults passed over",
     {{"config-home/mimeapps.list",
       DefaultsList("x-scheme-handler/http", "hidden.desktop;gone.desktop;standin.desktop;")},
      {"data-home/applications/hidden.desktop", Entry("mailer %u", "Hidden=true\n")},
      {kEntryFile, Entry("standin %u")}},
     kLink,
     {"standin", kLink}},
    {"default that cannot be executed passed over",
     {{"config-home/mimeapps.list",
       DefaultsList("x-scheme-handler/http", "broken.desktop;standin.desktop")},
      {"data-home/applications/broken.desktop", Entry("broken %u")},
      {kEntryFile, Entry("standin %u")}},
     kLink,
     {"standin", kLink}},
    {"entry whose TryExec is missing passed over",
     {{"config-home/mimeapps.list",
       DefaultsList("x-scheme-handler/http", "other.desktop;standin.desktop")},
      {"data-home/applications/other.desktop",
       "[Desktop Entry]\nTryExec=/nowhere/mailer\nExec=mailer %u\n"},
      {kEntryFile, Entry("standin %u")}},
     kLink,
     {"standin", kLink}},
    {"added association",
     {{"config-home/mimeapps.list",
       "[Added Associations]\nx-scheme-handler/http=standin.desktop;\n"},
      {kEntryFile, Entry("standin %u")}},
     kLink,
     {"standin", kLink}},
    {"entry listing the type when no list names one",
     {{"data-a/applications/standin.desktop",
       Entry("standin %u", "MimeType=text/html;x-scheme-handler/http;\n")}},
     kLink,
     {"standin", kLink}},
    {"entry in a subfolder",
     {{"config-home/mimeapps.list", DefaultsList("x-scheme-handler/http", "web-standin.desktop")},
      {"data-home/applications/web/standin.desktop", Entry("standin %u")}},
     kLink,
     {"standin", kLink}},
    // The whole Exec line.
    {"wrapper before the program",
     {{"config-home/mimeapps.list", DefaultsList("x-scheme-handler/http", "standin.desktop")},
      {kEntryFile, Entry("env MOZ_X11=1 standin %u")}},
     kLink,
     {"standin", kLink}},
    {"wrapper with arguments around the link",
     {{"config-home/mimeapps.list", DefaultsList("x-scheme-handler/http", "standin.desktop")},
      {kEntryFile, Entry("standin run org.mozilla.firefox @@u %u @@")}},
     kLink,
     {"standin", "run", "org.mozilla.firefox", "@@u", kLink, "@@"}},
    {"quoted program and arguments, other field codes dropped",
     {{"config-home/mimeapps.list", DefaultsList("x-scheme-handler/http", "standin.desktop")},
      {kEntryFile,
       Entry(R"("{dir}/web browser/standin" "--title=A \"B\"" --new-window %U %i %c)")}},
     kLink,
     {"standin", "--title=A \"B\"", "--new-window", kLink}},
    {"link appended to an Exec without a field code",
     {{"config-home/mimeapps.list", DefaultsList("x-scheme-handler/http", "standin.desktop")},
      {kEntryFile, Entry("standin --new-window")}},
     kLink,
     {"standin", "--new-window", kLink}},
    // Other schemes go to their own handlers.
    {"mailto to the mail handler",
     {{"config-home/mimeapps.list", DefaultsList("x-scheme-handler/http", "standin.desktop") +
                                        "x-scheme-handler/mailto=mail.desktop\n"},
      {kEntryFile, Entry("standin %u")},
      {"data-home/applications/mail.desktop", Entry("mailer --compose %u")}},
     "mailto:author@maker.test",
     {"mailer", "--compose", "mailto:author@maker.test"}},
    {"scheme in capitals",
     {{"config-home/mimeapps.list", DefaultsList("x-scheme-handler/mailto", "mail.desktop")},
      {"data-home/applications/mail.desktop", Entry("mailer %u")}},
     "MAILTO:author@maker.test",
     {"mailer", "MAILTO:author@maker.test"}},
    {"mailto through xdg-mime",
     {{"bin/xdg-mime",
       "#!/bin/sh\n[ \"$*\" = 'query default x-scheme-handler/mailto' ] && echo mail.desktop\n"},
      {"data-home/applications/mail.desktop", Entry("mailer %u")}},
     "mailto:author@maker.test",
     {"mailer", "mailto:author@maker.test"}},
    {"another scheme to its handler",
     {{"data-home/applications/mail.desktop",
       Entry("mailer %u", "MimeType=x-scheme-handler/irc;\n")}},
     "irc://irc.test/forex",
     {"mailer", "irc://irc.test/forex"}},
    {"scheme without a handler to the browser",
     {{"config-home/mimeapps.list", DefaultsList("x-scheme-handler/http", "standin.desktop")},
      {kEntryFile, Entry("standin %u")}},
     "news:comp.forex",
     {"standin", "news:comp.forex"}},
};

class FromDesktop : public BrowserTest, public ::testing::WithParamInterface<DesktopCase> {};

TEST_P(FromDesktop, StartsTheDefaultHandlersExecLineWithTheLinkAsOneArgument) {
  const ScopedEnv desktop("XDG_CURRENT_DESKTOP", GetParam().currentDesktop);
  // Only the last file is looked at, so a case that relies on the home folder must list its file
  // there last, and each case needs at least one file. Paths under config-home do not match, as
  // the test is on the start of the path.
  const bool inHome = GetParam().files.back().first.starts_with("home/");
  // For the home case the variable is unset, because the fixture's value would hide the default
  // under .local/share.
  const ScopedEnv dataHome("XDG_DATA_HOME",
                           inHome ? std::nullopt : std::optional(Dir("data-home")));
  WriteAll(GetParam().files);
  EXPECT_TRUE(OpenUrlInBrowser(GetParam().link));
  EXPECT_THAT(AwaitCalls(1), ElementsAre(GetParam().call));
}

INSTANTIATE_TEST_SUITE_P(Browser, FromDesktop, ::testing::ValuesIn(kDesktopCases),
                         CaseName<DesktopCase>);

// A program would read such a link as one of its options. The ordinary link at the end shows that
// the same setup does start the program, so the refusals are due to the links, and its record
// being the only one shows that the refused links started nothing.
TEST_F(BrowserTest, RefusesALinkThatBeginsWithADash) {
  const ScopedEnv browser("BROWSER", "standin");
  EXPECT_FALSE(OpenUrlInBrowser("--remote-debugging-port=9222"));
  EXPECT_FALSE(OpenUrlInBrowser("-"));
  ASSERT_TRUE(OpenUrlInBrowser(kLink));
  EXPECT_THAT(AwaitCalls(1), ElementsAre(Call{"standin", kLink}));
}

// The result has to be false even when a handler is named but cannot be used. With "%u standin"
// the link itself would become the program to run, which must not happen, and a removed
// association also rules out an entry that lists the type in its own MimeType.
TEST_F(BrowserTest, StartsNothingAndSaysSoWhenNoProgramCanBeStarted) {
  struct Case {
    const char* name;
    std::optional<std::string> variable;
    std::vector<File> files;
  } cases[] = {
      {"nothing at all", std::nullopt, {}},
      {"empty variable", "", {}},
      {"variable of blank entries", " : ", {}},
      {"variable names a missing program", "/nowhere/browser %s", {}},
      {"variable names no program on PATH", "no-such-browser", {}},
      {"variable names a program that cannot be executed", "broken", {}},
      {"xdg-mime names no entry", std::nullopt, {{"bin/xdg-mime", "#!/bin/sh\nexit 0\n"}}},
      {"xdg-mime names a missing entry", std::nullopt, {{"bin/xdg-mime", kMimeTool}}},
      {"entry without Exec",
       std::nullopt,
       {{"bin/xdg-mime", kMimeTool}, {kEntryFile, "[Desktop Entry]\nName=x\n"}}},
      {"entry with a missing program",
       std::nullopt,
       {{"bin/xdg-mime", kMimeTool}, {kEntryFile, Entry("/nowhere/browser %u")}}},
      {"entry whose program cannot be executed",
       std::nullopt,
       {{"bin/xdg-mime", kMimeTool}, {kEntryFile, Entry("broken %u")}}},
      {"entry with an open quote",
       std::nullopt,
       {{"bin/xdg-mime", kMimeTool}, {kEntryFile, Entry("\"standin %u")}}},
      {"entry whose program would be the link",
       std::nullopt,
       {{"bin/xdg-mime", kMimeTool}, {kEntryFile, Entry("%u standin")}}},
      {"entry of another type",
       std::nullopt,
       {{"bin/xdg-mime", kMimeTool}, {kEntryFile, "[Desktop Entry]\nType=Link\nExec=standin\n"}}},
      {"default removed and no other",
       std::nullopt,
       {{"config-home/mimeapps.list",
         "[Removed Associations]\nx-scheme-handler/http=standin.desktop\n"},
        {kEntryFile, Entry("standin %u", "MimeType=x-scheme-handler/http;\n")}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScopedEnv browser("BROWSER", c.variable);
    // The folder is shared by the cases, and these three paths are the only ones they write to, so
    // removing them keeps one case's files out of the next. fs::remove does not fail when the file
    // is absent.
    fs::remove(dir_.File("bin/xdg-mime"));
    fs::remove(dir_.File(kEntryFile));
    fs::remove(dir_.File("config-home/mimeapps.list"));
    WriteAll(c.files);
    EXPECT_FALSE(OpenUrlInBrowser(kLink));
  }
  // One look after the loop covers all the cases, since the record file is never cleared between
  // them.
  EXPECT_THAT(Calls(), IsEmpty());
}

}  // namespace
