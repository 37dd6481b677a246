#pragma once
// Runs a piece of work in a child process whose address space may grow only by a given amount beyond
// what the test process maps already, so a test can show that the work stays within that bound: past
// it an allocation fails in the child (std::bad_alloc), not in the test. The child reports a text
// back through a pipe; the test compares it.
//
// Meaningless under AddressSanitizer, which reserves terabytes of address space at start: such tests
// skip there (kAddressSpaceLimitsWork).

#include <QtGlobal>

#if defined(Q_OS_LINUX)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <fstream>
#include <functional>
#include <string>

namespace test_support {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSpaceLimitsWork = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSpaceLimitsWork = false;
#else
inline constexpr bool kAddressSpaceLimitsWork = true;
#endif
#else
inline constexpr bool kAddressSpaceLimitsWork = true;
#endif

struct ChildOutcome {
  bool completed = false;  // the work returned; otherwise `output` says how the child ended
  std::string output;
};

// The bytes of address space this process maps now.
inline std::size_t MappedBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  statm >> pages;
  return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Call from a process with no other threads running work (a plain test, not one with a GUI).
inline ChildOutcome RunWithAddressSpaceLimit(std::size_t extraBytes, const std::function<std::string()>& work) {
  int fds[2];
  if (pipe(fds) != 0) return {false, "no pipe"};
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) return {false, "no fork"};
  if (pid == 0) {
    close(fds[0]);
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = static_cast<rlim_t>(MappedBytes() + extraBytes);
    std::string out;
    int code = 0;
    if (setrlimit(RLIMIT_AS, &limit) != 0) {
      out = "setrlimit failed";
      code = 2;
    } else {
      try {
        out = work();
      } catch (const std::exception& e) {
        out = std::string("uncaught: ") + e.what();
        code = 3;
      }
    }
    for (std::size_t at = 0; at < out.size();) {
      const ssize_t n = write(fds[1], out.data() + at, out.size() - at);
      if (n <= 0) break;
      at += static_cast<std::size_t>(n);
    }
    close(fds[1]);
    _exit(code);
  }
  close(fds[1]);
  ChildOutcome outcome;
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) outcome.output.append(buffer, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    outcome.completed = true;
  } else if (WIFSIGNALED(status)) {
    outcome.output = "killed by signal " + std::to_string(WTERMSIG(status)) + "; " + outcome.output;
  } else {
    outcome.output = "exit code " + std::to_string(WEXITSTATUS(status)) + "; " + outcome.output;
  }
  return outcome;
}

}  // namespace test_support
#endif
