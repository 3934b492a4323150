/*
 * Turns bytes into padded Base64 text and back, working in groups of three bytes and four
 * characters. The encoder indexes the alphabet directly, while the decoder uses a reverse table
 * built from that same alphabet at compile time, so the two directions cannot drift apart.
 * Encoding has no failure result; decoding gives nullopt at the first group that breaks a rule.
 */
#include "engine/platform/Base64.h"

#include <array>
#include <cstdint>

namespace talon {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t kInvalid = -1;

constexpr std::array<int8_t, 256> makeDecodeTable() {
    std::array<int8_t, 256> table{};
    table.fill(kInvalid);
    for (int i = 0; i < 64; ++i) {
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    }
    return table;
}

constexpr std::array<int8_t, 256> kDecode = makeDecodeTable();

// The cast keeps bytes above 0x7F from becoming negative indexes where char is signed.
int sextet(char c) { return kDecode[static_cast<unsigned char>(c)]; }

}  // namespace

std::string Base64Encode(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t group = (uint32_t(uint8_t(bytes[i])) << 16) | (uint32_t(uint8_t(bytes[i + 1])) << 8) |
                               uint32_t(uint8_t(bytes[i + 2]));
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += kAlphabet[(group >> 6) & 63];
        out += kAlphabet[group & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        // Missing bytes count as zero bits: "Ma" gives group 0x4D6100, sextets 19, 22 and 4, hence
        // "TWE=".
        uint32_t group = uint32_t(uint8_t(bytes[i])) << 16;
        if (rest == 2) group |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += rest == 2 ? kAlphabet[(group >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Only the last group may be padded. A '=' elsewhere, as in "ab=c", reaches the table
        // lookup below and fails there.
        const int padding = last ? (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=') : 0;
        uint32_t group = 0;
        for (int k = 0; k < 4 - padding; ++k) {
            const int value = sextet(text[i + k]);
            if (value == kInvalid) return std::nullopt;
            group |= uint32_t(value) << (18 - 6 * k);
        }
        // A padded group whose dropped bits are not zero is not what any encoder writes.
        const uint32_t droppedBits = padding == 2 ? 0xFFFFu : padding == 1 ? 0xFFu : 0u;
        // "TWF=" would also yield "Ma", but its third sextet, 5, sets 0x40 in the dropped byte, so
        // it is refused.
        if (group & droppedBits) return std::nullopt;
        out += char((group >> 16) & 0xFF);
        if (padding < 2) out += char((group >> 8) & 0xFF);
        if (padding < 1) out += char(group & 0xFF);
    }
    return out;
}

}  // namespace talon
