#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string_view>

namespace zv {

/// Starts this test program again to run only `test`, with `variable` set to `folder`, so that the
/// test can hurt a real game process (kill it, take its disk away) and look at what it leaves.
/// Returns the process id, or 0 when it could not start.
pid_t StartWorker(std::string_view test, std::string_view variable, const std::filesystem::path& folder);
/// Waits for a worker; its exit code, or -1 when a signal ended it.
int AwaitWorker(pid_t worker);

}  // namespace zv
