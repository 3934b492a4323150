/*
 * Converts colours between float and byte channels, compares them with a tolerance and
 * interpolates them channel by channel, alpha included.
 */
#include "engine/math/Color.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace talon {

Color Color::FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

static uint8_t ToByte(float channel) {
    // NaN passes through Clamp01 (every comparison fails) and would be cast as is.
    if (std::isnan(channel)) return 0;
    // Clamping first keeps the cast within 0..255; 0.5 becomes 127.5, which rounds to the even
    // 128.
    return static_cast<uint8_t>(Round(Clamp01(channel) * 255.0f));
}

Color32 Color::ToBytes() const { return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)}; }

bool Color::operator==(const Color& other) const {
    const float dr = r - other.r, dg = g - other.g, db = b - other.b, da = a - other.a;
    // One byte step in one channel is about 1.5e-5 squared, so neighbouring byte colours stay
    // distinct.
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

Color Lerp(const Color& a, const Color& b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

Color LerpUnclamped(const Color& x, const Color& y, float t) { return x + (y - x) * t; }

}  // namespace talon
