#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/value.hpp"

namespace zv {

std::optional<Bytes> ReadFile(const std::filesystem::path& path);
std::optional<std::string> ReadTextFile(const std::filesystem::path& path);
/// Replaces the file whole or not at all, making its folder first. False when that fails.
[[nodiscard]] bool WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
[[nodiscard]] bool WriteFile(const std::filesystem::path& path, std::string_view text);

/// True for "a/b.txt"; false for anything that could lead outside the folder it is joined to.
bool IsSafeRelativePath(std::string_view path);

/// The cooked content that belongs to the running program, built or installed.
std::filesystem::path PackagedContentDir();

}  // namespace zv
