/*
 * Writes numbers as text and reads them back with std::to_chars and std::from_chars, which ignore
 * the locale. Values that are not finite are written as words, and parsing accepts a text only if
 * all of it is a number.
 */
#include "engine/core/Format.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace talon {

std::string FormatFixed(double value, int decimals) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    char buffer[128];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc()) return "0";
    std::string text(buffer, result.ptr);
    // Drops the sign when only zeros are left after rounding: -0.04 with one decimal gives "-0.0",
    // returned as "0.0".
    if (text.size() > 1 && text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
}

namespace {
template <class F>
std::string shortest(F value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    // Also catches negative zero, which to_chars would write as "-0".
    if (value == 0) return "0";
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (result.ec != std::errc()) return "0";
    return std::string(buffer, result.ptr);
}

template <class T>
std::optional<T> parse(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // from_chars does not accept a leading plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    T value{};
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses leftovers such as "12px" or "1,5"; a value out of range for T is
    // refused too.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}
}  // namespace

// Kept apart from the double overload because 0.1f widened to double would print as
// 0.10000000149011612.
std::string FormatShortest(float value) { return shortest(value); }
std::string FormatShortest(double value) { return shortest(value); }
std::string FormatInt(long long value) { return std::to_string(value); }

std::optional<float> ParseFloat(std::string_view text) { return parse<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return parse<double>(text); }
std::optional<long long> ParseInt(std::string_view text) { return parse<long long>(text); }

}  // namespace talon
