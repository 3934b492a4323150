// The cached form of the cross-promotion model under the stored key "XPRAdvertData": a small
// versioned binary layout (little-endian, every length checked against what is left) carried
// as Base64 text. Decoding refuses anything malformed, truncated, trailing or of an unknown
// version, and data that breaks the slot and letter rules.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/services/XPR_Data.h"

namespace xpr {

constexpr uint16_t kCacheVersion = 1;

// The Base64 text of `data` with the per-run picture state cleared (not downloading, no
// picture loaded, lastUpdated 0), so a restart reloads every picture from its cached file.
std::string EncodeXPRData(const AdvertList& data);

// The list held in `rawBase64Data`. On failure: nullopt, `error` names the cause, and
// `badBase64` tells a text that is not Base64 at all from bytes that do not decode.
std::optional<AdvertList> DecodeXPRData(std::string_view rawBase64Data, std::string& error, bool& badBase64);

// The binary layout alone (fuzzing reaches it without the Base64 step).
std::string SerializeAdvertList(const AdvertList& data);
std::optional<AdvertList> DeserializeAdvertList(std::string_view bytes, std::string& error);

}  // namespace xpr
