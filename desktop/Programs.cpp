#include "desktop/Programs.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "text/Environment.h"

extern char** environ;

namespace {

// The folders that execvp searches when PATH is not set.
constexpr const char* kDefaultPath = "/bin:/usr/bin";

bool IsExecutableFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

std::vector<char*> ArgvOf(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  return argv;
}

int WaitFor(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return status;
}

}  // namespace

std::string FindProgram(const std::string& name) {
  if (name.empty()) return {};
  if (name.find('/') != std::string::npos) return IsExecutableFile(name) ? name : std::string();
  const char* path = std::getenv("PATH");
  // An empty entry would mean the current folder, which is nobody's choice of program:
  // the list leaves it out.
  for (const std::string& folder : ColonList(path ? path : kDefaultPath)) {
    std::string candidate = folder + '/' + name;
    if (IsExecutableFile(candidate)) return candidate;
  }
  return {};
}

std::optional<std::string> OutputOf(const std::vector<std::string>& argv) {
  if (argv.empty()) return std::nullopt;
  const std::string program = FindProgram(argv.front());
  if (program.empty()) return std::nullopt;
  int pipe[2];
  if (::pipe2(pipe, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args = ArgvOf(argv);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe[1]);
  std::string output;
  if (spawned == 0) {
    char block[4096];
    for (;;) {
      const ssize_t got = ::read(pipe[0], block, sizeof block);
      if (got > 0) {
        output.append(block, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        break;
      }
    }
  }
  ::close(pipe[0]);
  if (spawned != 0) return std::nullopt;
  const int status = WaitFor(pid);
  if (status < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return output;
}

bool StartDetached(const std::string& program, const std::vector<std::string>& argv) {
  std::vector<char*> args = ArgvOf(argv);
  // The program's end of the pipe closes when its exec succeeds; a failed exec writes its
  // error number first, so one read tells the two apart.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return false;
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(report[0]);
    ::close(report[1]);
    return false;
  }
  if (child == 0) {
    // The caller may run threads: from here on only async-signal-safe calls. The
    // middle process ends at once, so the program is handed to init and never
    // lingers as a zombie of ours.
    ::close(report[0]);
    const pid_t grandchild = ::fork();
    if (grandchild == 0) {
      ::setsid();
      sigset_t none;
      sigemptyset(&none);
      sigprocmask(SIG_SETMASK, &none, nullptr);
      ::execve(program.c_str(), args.data(), environ);
    }
    if (grandchild > 0) ::_exit(0);
    // The exec, or the fork before it, failed.
    const int error = errno;
    [[maybe_unused]] const ssize_t written = ::write(report[1], &error, sizeof error);
    ::_exit(127);
  }
  ::close(report[1]);
  WaitFor(child);
  int error = 0;
  ssize_t got;
  do {
    got = ::read(report[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  ::close(report[0]);
  return got == 0;
}
