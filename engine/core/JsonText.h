// Parsing the game's content files (scenes, prefabs, the island, scenarios): comments
// allowed, and bounds on nesting and size, so that a broken or hostile file gives one clear
// error instead of overflowing the stack in code that walks the tree later.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace talon {

// Far beyond any file we ship (the deepest nests about 15 levels).
inline constexpr int kMaxJsonDepth = 64;
inline constexpr size_t kMaxJsonFileBytes = 64u * 1024 * 1024;

// The parsed value, or a discarded one with `error` set ("not valid JSON", "nested deeper
// than 64 levels").
nlohmann::json ParseJsonText(std::string_view text, std::string& error, int maxDepth = kMaxJsonDepth);
// The same from a file; `error` also tells a missing or oversized file.
nlohmann::json ReadJsonFile(const std::filesystem::path& path, std::string& error, int maxDepth = kMaxJsonDepth);

}  // namespace talon
