/*
 * Runs one test in a child process: StartWorker spawns the running executable with a filter and
 * one more environment variable, and AwaitWorker collects its exit code.
 */
#include "support/worker.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

namespace zv {

pid_t StartWorker(std::string_view test, std::string_view variable, const std::filesystem::path& folder) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe");
  const std::string filter = "--gtest_filter=" + std::string(test);
  const std::string setting = std::string(variable) + "=" + folder.string();
  // The new setting goes ahead of the inherited ones, so that a lookup from the front finds it
  // before an older value of the same name.
  std::vector<char*> environment{const_cast<char*>(setting.c_str())};
  for (char** entry = environ; *entry; ++entry) environment.push_back(*entry);
  environment.push_back(nullptr);
  char* arguments[] = {const_cast<char*>(self.c_str()), const_cast<char*>(filter.c_str()), nullptr};
  pid_t child = 0;
  if (posix_spawn(&child, self.c_str(), nullptr, nullptr, arguments, environment.data()) != 0) return 0;
  return child;
}

// Also reaps the process, so call it once for each worker.
int AwaitWorker(pid_t worker) {
  int status = 0;
  waitpid(worker, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace zv
