// Base64 (RFC 4648, standard alphabet, padded) for binary data carried in text: stored
// settings, JSON payloads of web services.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace talon {

std::string Base64Encode(std::string_view bytes);

// Strict: only the canonical encoding is accepted (length a multiple of 4, padding only at the
// end, unused bits zero, no whitespace). Anything else yields nullopt rather than a guess.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace talon
