// Locale-independent number formatting and parsing. The game's texts ("12.3 sec", scores,
// stored values) must read the same whatever locale the player's machine uses.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace talon {

// Fixed number of decimals ("F1" style), rounded correctly from the binary value; an exact
// tie goes to the even digit. "-0.0" is written "0.0".
std::string FormatFixed(double value, int decimals);
// Shortest text that reads back to the same float: 45.0f -> "45", 0.1f -> "0.1".
std::string FormatShortest(float value);
std::string FormatShortest(double value);
// Integer as decimal text.
std::string FormatInt(long long value);

std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
std::optional<long long> ParseInt(std::string_view text);

}  // namespace talon
