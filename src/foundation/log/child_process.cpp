#include "foundation/log/child_process.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace zv {

std::unique_ptr<ChildProcess> ChildProcess::Start(std::vector<std::string> command) {
  std::vector<char*> arguments;
  for (std::string& word : command) arguments.push_back(word.data());
  arguments.push_back(nullptr);

  pid_t id = 0;
  if (posix_spawnp(&id, command.at(0).c_str(), nullptr, nullptr, arguments.data(), environ) != 0)
    return nullptr;
  return std::unique_ptr<ChildProcess>(new ChildProcess(id));
}

ChildProcess::~ChildProcess() {
  // Until it is waited for, the id can't pass to another process, even when this one has ended.
  kill(id_, SIGKILL);
  waitpid(id_, nullptr, 0);
}

}  // namespace zv
