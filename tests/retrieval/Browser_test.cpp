#include "retrieval/Browser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "retrieval/XdgBrowser.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempDir.h"

using ::testing::ElementsAre;

namespace fs = std::filesystem;

namespace {

using Call = std::vector<std::string>;

// Sets or removes one environment variable for the life of the object.
class ScopedEnv {
 public:
  // The old value is copied at once, because the pointer from getenv need not survive the setenv
  // that follows. If the variable was unset, old_ stays empty and the destructor unsets it again.
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    Set(value);
  }
  ~ScopedEnv() { Set(old_); }
  // A copy would restore the variable a second time, perhaps after someone else had changed it.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  void Set(const std::optional<std::string>& value) {
    if (value) {
      setenv(name_, value->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  // Only the pointer is kept, so the name must outlive the object; the string literals passed here
  // do.
  const char* name_;
  std::optional<std::string> old_;
};

// A folder standing in for the desktop: its own PATH, data folders and home, so that
// neither the machine's browser nor its XDG tools are found unless a test puts them there.
class BrowserTest : public ::testing::Test {
 protected:
  // PATH holds nothing but the test's bin folder. The scripts still run, because they name /bin/sh
  // by its full path and use only commands built into the shell.
  BrowserTest()
      : path_("PATH", Dir("bin")),
        browser_("BROWSER", std::nullopt),
        home_("HOME", Dir("home")),
        dataHome_("XDG_DATA_HOME", Dir("data-home")),
        dataDirs_("XDG_DATA_DIRS", Dir("data-a") + ":" + Dir("data-b")) {
    for (const char* sub : {"data-home", "data-a", "data-b"}) {
      fs::create_directories(dir_.File(sub) / "applications");
    }
  }

  // Creates the folder as well as naming it, so every path put into the environment exists.
  std::string Dir(const std::string& name) const {
    fs::create_directories(dir_.File(name));
    return dir_.File(name).string();
  }

  std::string Script(const std::string& relative, const std::string& body) const {
    const fs::path path = dir_.File(relative);
    fs::create_directories(path.parent_path());
    // The mode is set after the writing; without the execute bit the script could not be started
    // as a program.
    WriteFileBytes(path, "#!/bin/sh\n" + body);
    fs::permissions(path, fs::perms::owner_all);
    return path.string();
  }

  // A browser that records each start: its argument count, its arguments, "end".
  std::string StandInBrowser(const std::string& relative = "browser/standin") const {
    // printf repeats its format for each argument, so one start with one link logs three lines:
    // "1", the link, "end". The leading count lets a reader tell an argument "end" from the
    // closing line.
    return Script(relative,
                  "printf '%s\\n' \"$#\" \"$@\" end >> '" + dir_.File("calls").string() + "'\n");
  }

  void DesktopEntry(const std::string& folder, const std::string& text) const {
    WriteFileBytes(dir_.File(folder) / "applications" / "standin.desktop", text);
  }

  // The starts recorded so far, complete ones only.
  std::vector<Call> Calls() const {
    std::vector<Call> calls;
    if (!dir_.Exists("calls")) return calls;
    std::istringstream log(dir_.Read("calls"));
    std::string count;
    while (std::getline(log, count)) {
      Call call(std::stoul(count));
      for (std::string& arg : call) std::getline(log, arg);
      std::string end;
      // A record without its closing "end" is still being written; it is left out and read whole
      // on a later call.
      if (!std::getline(log, end) || end != "end") break;
      calls.push_back(call);
    }
    return calls;
  }

  // The browser runs detached, so its record is awaited, for a bounded while.
  std::vector<Call> AwaitCalls(std::size_t count) const {
    // At most 3000 waits of 10 ms, about 30 seconds. After that the calls found so far are
    // returned, and the caller's comparison fails instead of the test hanging.
    for (int i = 0; i < 3000 && Calls().size() < count; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return Calls();
  }

  // Must be the first member: the variables below are set from its path while the fixture is
  // built, and are restored before the folder goes away.
  TempDir dir_;
  ScopedEnv path_;
  ScopedEnv browser_;
  ScopedEnv home_;
  ScopedEnv dataHome_;
  ScopedEnv dataDirs_;
};

// The blank and the ampersand would split the link if a shell read it, and "%20" would change if
// the link itself were searched for placeholders.
const std::string kLink = "http://news.test/a b?q=1&r=%20x";

struct VariableCase {
  const char* name;
  std::string entryAfterProgram;
  std::string link;
  Call args;
};

// The text after the program is split into words first and the link put in afterwards, so its
// blank makes no new argument. Without a placeholder the link goes last. A colon ends the first
// entry, and the rest is ignored.
const VariableCase kVariableCases[] = {
    {"link with spaces as one argument", "", kLink, {kLink}},
    {"mailto link like any other", "", "mailto:author@maker.test", {"mailto:author@maker.test"}},
    {"options kept and the link appended", " --new-window", kLink, {"--new-window", kLink}},
    {"placeholder where the link goes",
     " --new-window %s --private",
     kLink,
     {"--new-window", kLink, "--private"}},
    {"placeholder inside a word", " --url=%s", kLink, {"--url=" + kLink}},
    {"double percent is one percent", " 100%% %s", kLink, {"100%", kLink}},
    {"only the first entry counts", ":/nowhere/other %s", kLink, {kLink}},
};

class FromBrowserVariable : public BrowserTest,
                            public ::testing::WithParamInterface<VariableCase> {};

TEST_P(FromBrowserVariable, StartsTheFirstEntryWithTheLinkAsOneArgument) {
  // Covers the fixture's own setting, which left BROWSER unset, and puts that back when the test
  // ends.
  const ScopedEnv browser("BROWSER", StandInBrowser() + GetParam().entryAfterProgram);
  EXPECT_TRUE(OpenUrlInBrowser(GetParam().link));
  // The middle process is reaped and the browser belongs to init: no child remains.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  // ECHILD says that there are no children, where another error would only say that the wait
  // failed.
  EXPECT_EQ(errno, ECHILD);
  EXPECT_THAT(AwaitCalls(1), ElementsAre(GetParam().args));
}

INSTANTIATE_TEST_SUITE_P(Browser, FromBrowserVariable, ::testing::ValuesIn(kVariableCases),
                         CaseName<VariableCase>);

struct XdgCase {
  const char* name;
  std::string settings;  // body of the stand-in xdg-settings; empty: there is none
  std::string mime;      // body of the stand-in xdg-mime; empty: there is none
  std::string folder;    // the data folder that holds the desktop entry
  std::string exec;      // its Exec value, "{dir}" standing for the test's folder
};

// Answers only when asked with exactly these words; any other call prints nothing and fails.
const std::string kSettingsAnswer =
    "[ \"$*\" = 'get default-web-browser' ] && echo standin.desktop\n";
// The blanks around the name check that the answer is trimmed before it is used as a file name.
const std::string kMimeAnswer =
    "[ \"$*\" = 'query default x-scheme-handler/http' ] && echo ' standin.desktop '\n";

const XdgCase kXdgCases[] = {
    {"xdg-settings names it, in the data home", kSettingsAnswer, "", "data-home", "standin %u"},
    {"xdg-mime names it, in a data folder", "", kMimeAnswer, "data-b", "{dir}/bin/standin"},
    {"xdg-mime after a failing xdg-settings", "exit 2\n", kMimeAnswer, "data-a", "standin %U"},
    {"data home defaults to the home folder", kSettingsAnswer, "", "home/.local/share", "standin"},
    {"quoted program with options and field codes", kSettingsAnswer, "", "data-b",
     "\"{dir}/web browser/standin\" --new-window %u %i"},
};

class FromXdg : public BrowserTest, public ::testing::WithParamInterface<XdgCase> {};

TEST_P(FromXdg, StartsTheExecProgramOfTheDefaultBrowserEntryWithOnlyTheLink) {
  const XdgCase& c = GetParam();
  // For the folder under home the variable is unset, so that the default, .local/share in the home
  // folder, has to be used.
  const ScopedEnv dataHome("XDG_DATA_HOME", c.folder.starts_with("home/")
                                                ? std::nullopt
                                                : std::optional(Dir("data-home")));
  // A tool whose body is empty is not created and so is not found on PATH.
  if (!c.settings.empty()) Script("bin/xdg-settings", c.settings);
  if (!c.mime.empty()) Script("bin/xdg-mime", c.mime);
  // Both programs exist in every case, one of them in a folder with a blank in its name; the Exec
  // value decides which one runs.
  StandInBrowser("bin/standin");
  StandInBrowser("web browser/standin");
  std::string exec = c.exec;
  if (const std::size_t at = exec.find("{dir}"); at != std::string::npos) {
    exec.replace(at, 5, dir_.Path().string());
  }
  fs::create_directories(dir_.File(c.folder) / "applications");
  // The second group has an Exec of its own with a missing program, so taking the last Exec line
  // would fail.
  DesktopEntry(c.folder, "[Desktop Entry]\nType=Application\nName=Stand-in\nExec=" + exec +
                             "\n[Desktop Action other]\nExec=/nowhere/other\n");
  EXPECT_TRUE(OpenUrlInBrowser(kLink));
  // The options and field codes of the Exec value must not arrive: even "--new-window %u %i" leads
  // to a start with the link alone.
  EXPECT_THAT(AwaitCalls(1), ElementsAre(Call{kLink}));
}

INSTANTIATE_TEST_SUITE_P(Browser, FromXdg, ::testing::ValuesIn(kXdgCases), CaseName<XdgCase>);

TEST_F(BrowserTest, RefusesALinkThatBeginsWithADash) {
  const ScopedEnv browser("BROWSER", StandInBrowser());
  EXPECT_FALSE(OpenUrlInBrowser("--remote-debugging-port=9222"));
  EXPECT_FALSE(OpenUrlInBrowser("-"));
  ASSERT_TRUE(OpenUrlInBrowser(kLink));
  EXPECT_THAT(AwaitCalls(1), ElementsAre(Call{kLink}));
}

TEST_F(BrowserTest, FindsNoBrowser) {
  // xdg-settings is missing in every case, so without a variable the search depends on xdg-mime.
  // The cases break the chain one link at a time: no answer, no entry file, no Exec, no program.
  struct Case {
    const char* name;
    std::optional<std::string> variable;
    std::string mime;
    std::string entry;
  } cases[] = {
      {"nothing at all", std::nullopt, "", ""},
      {"empty variable", "", "", ""},
      {"variable names a missing program", "/nowhere/browser %s", "", ""},
      {"variable names no program on PATH", "no-such-browser", "", ""},
      {"xdg-mime names no entry", std::nullopt, "exit 0\n", ""},
      {"xdg-mime names a missing entry", std::nullopt, kMimeAnswer, ""},
      {"entry without Exec", std::nullopt, kMimeAnswer, "[Desktop Entry]\nName=x\n"},
      {"entry with a missing program", std::nullopt, kMimeAnswer,
       "[Desktop Entry]\nExec=/nowhere/browser %u\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScopedEnv browser("BROWSER", c.variable);
    // Clears what the case before left behind. Removing a file that is not there is no error.
    fs::remove(dir_.File("bin/xdg-mime"));
    fs::remove(dir_.File("data-home/applications/standin.desktop"));
    if (!c.mime.empty()) Script("bin/xdg-mime", c.mime);
    if (!c.entry.empty()) DesktopEntry("data-home", c.entry);
    EXPECT_FALSE(OpenUrlInBrowser(kLink));
  }
}

TEST(DesktopExecProgram, TakesTheProgramOfTheMainGroupsExecKey) {
  struct Case {
    const char* name;
    std::string entry;
    std::string program;
  } cases[] = {
      {"program with field code", "[Desktop Entry]\nName=Web\nExec=firefox %u\n", "firefox"},
      {"absolute path", "[Desktop Entry]\nExec=/usr/lib/firefox/firefox -new-window\n",
       "/usr/lib/firefox/firefox"},
      {"quoted path with a space", "[Desktop Entry]\nExec=\"/opt/web browser/run\" %U\n",
       "/opt/web browser/run"},
      {"escapes inside quotes", "[Desktop Entry]\nExec=\"/opt/a\\\"b\\\\c\" %u\n", "/opt/a\"b\\c"},
      {"blanks around the equals sign", "[Desktop Entry]\nExec = firefox\n", "firefox"},
      {"CR LF lines", "[Desktop Entry]\r\nExec=firefox %u\r\n", "firefox"},
      {"TryExec is not Exec", "[Desktop Entry]\nTryExec=a\nExec=b\n", "b"},
      {"comment", "[Desktop Entry]\n#Exec=a\nExec=b\n", "b"},
      {"action group after", "[Desktop Entry]\nExec=a\n[Desktop Action new]\nExec=b\n", "a"},
      {"action group before", "[Desktop Action new]\nExec=b\n[Desktop Entry]\nExec=a\n", "a"},
      {"outside any group", "Exec=a\n", ""},
      {"no Exec", "[Desktop Entry]\nName=Web\n", ""},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DesktopExecProgram(c.entry), c.program);
  }
}

}  // namespace
