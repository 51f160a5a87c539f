#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

namespace zv {

/// A program that the game started, without a shell. It is ended along with this.
class ChildProcess {
 public:
  /// The program, looked up in PATH, and its arguments. Null when it can't be started.
  static std::unique_ptr<ChildProcess> Start(std::vector<std::string> command);

  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();

 private:
  explicit ChildProcess(pid_t id) : id_(id) {}

  pid_t id_;
};

}  // namespace zv
