/*
 * Converts a text anchor to its name in JSON, and back from a name or a number.
 */
#include "engine/core/TextAnchor.h"

#include <array>
#include <cctype>
#include <string>

namespace talon {
namespace {

// Same order as the TextAnchor enum: the index is cast to and from the enum value, so change both
// together.
constexpr std::array<const char*, 9> kAnchorNames{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                  "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                  "LowerLeft",  "LowerCenter",  "LowerRight"};

bool sameName(const std::string& text, const char* name) {
    size_t i = 0;
    for (; i < text.size() && name[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(name[i]))) return false;
    // Both must end together: "upper" matches five letters of "UpperLeft" but is refused.
    return i == text.size() && !name[i];
}

}  // namespace

Json FieldCodec<TextAnchor>::Write(const TextAnchor& a) { return kAnchorNames[static_cast<size_t>(a)]; }

// Input that matches nothing leaves the anchor unchanged. The integer 5 gives MiddleRight; 9 is
// out of range.
void FieldCodec<TextAnchor>::Read(const Json& json, TextAnchor& a, LoadContext*) {
    if (json.is_number_integer()) {
        const long long n = json.get<long long>();
        if (n >= 0 && n < static_cast<long long>(kAnchorNames.size())) a = static_cast<TextAnchor>(n);
    } else if (json.is_string()) {
        const std::string text = json.get<std::string>();
        for (size_t i = 0; i < kAnchorNames.size(); ++i)
            if (sameName(text, kAnchorNames[i])) a = static_cast<TextAnchor>(i);
    }
}

}  // namespace talon
