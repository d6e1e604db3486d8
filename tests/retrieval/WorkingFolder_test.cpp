/*
 * Checks which folder the program works in, given where its file lies and what the environment
 * says. A program in the build tree uses its own folder; an installed one uses a cache folder, or
 * a private temporary one when no base folder is known. The fixture points the variables into a
 * temporary folder, so the expected paths can be built from it.
 */
#include "retrieval/WorkingFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "text/ProgramFile.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

class WorkingFolderTest : public ::testing::Test {
 protected:
  // Has to stay the first member: the ones below build their values from its path, and members are
  // initialised in order of declaration.
  TempDir dir_;
  ScopedEnv cache_{"XDG_CACHE_HOME", (dir_.Path() / "cache").string()};
  ScopedEnv home_{"HOME", (dir_.Path() / "home").string()};
  ScopedEnv tmp_{"TMPDIR", dir_.Path().string()};
};

TEST_F(WorkingFolderTest, ProgramOfTheBuildTreeKeepsItsOwnFolder) {
  const fs::path program = ProgramFile();
  ASSERT_TRUE(InBuildTree(program));
  EXPECT_EQ(WorkingFolder(), program.parent_path().string() + '/');
  EXPECT_FALSE(fs::exists(dir_.File("cache")));
}

TEST_F(WorkingFolderTest, InstalledProgramUsesTheCacheFolderEvenWhenItsOwnIsWritable) {
  fs::create_directories(dir_.File("prefix/bin"));
  // Only the folder is created, not the program file, so the decision has to come from the path.
  const fs::path program = dir_.File("prefix/bin/dravelt");
  EXPECT_FALSE(InBuildTree(program));
  EXPECT_EQ(WorkingFolderFor(program), (dir_.Path() / "cache/dravelt/").string());
  EXPECT_TRUE(fs::is_directory(dir_.File("cache/dravelt")));
}

TEST_F(WorkingFolderTest, CacheFolderFollowsTheBaseDirectoryRules) {
  struct Case {
    const char* name;
    std::optional<std::string> cache;
    std::string folder;  // under the test's folder
  } cases[] = {
      {"XDG_CACHE_HOME", (dir_.Path() / "xdg").string(), "xdg/dravelt/"},
      {"XDG_CACHE_HOME with a trailing slash", (dir_.Path() / "xdg/").string(), "xdg/dravelt/"},
      {"unset: under the home folder", std::nullopt, "home/.cache/dravelt/"},
      {"relative: ignored", "relative/cache", "home/.cache/dravelt/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Overrides the fixture's value for this row; nullopt stands for an unset variable.
    const ScopedEnv cache("XDG_CACHE_HOME", c.cache);
    EXPECT_EQ(WorkingFolderFor("/opt/dravelt/bin/dravelt"), (dir_.Path() / c.folder).string());
    EXPECT_TRUE(fs::is_directory(dir_.Path() / c.folder));
  }
}

TEST_F(WorkingFolderTest, WithoutHomeOrCacheARunsOwnPrivateFolder) {
  const ScopedEnv cache("XDG_CACHE_HOME", std::nullopt);
  const ScopedEnv home("HOME", std::nullopt);
  const std::string folder = WorkingFolderFor("/opt/dravelt/bin/dravelt");
  // The next line cuts off the last character, which must be the slash: with it, the path would
  // have an empty filename.
  ASSERT_TRUE(folder.ends_with('/'));
  const fs::path path = folder.substr(0, folder.size() - 1);
  EXPECT_EQ(path.parent_path(), dir_.Path());
  EXPECT_TRUE(path.filename().string().starts_with("dravelt-"));
  // An unchanged name would mean that the pattern was never filled in with a unique ending.
  EXPECT_NE(path.filename(), "dravelt-XXXXXX");
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  // The mask drops the file type bits; what is left must give access to the owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  // The same folder for the whole run.
  EXPECT_EQ(WorkingFolderFor("/opt/dravelt/bin/dravelt"), folder);
}

}  // namespace
