/*
 * Computes a track's offset at a given time and converts tracks and clips to and from JSON.
 * Reading overlays the object it is given: a missing, mistyped or unknown value leaves what was
 * there. The clip codec passes its track list on to the vector codec.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace talon {
namespace {

// Entries must stay in the order of the enums in the header, since an index is cast to the enum
// and back.
const char* const kKinds[] = {"swing", "bob", "turn", "tilt", "shift"};
const char* const kAxes[] = {"x", "y", "z"};
const char* const kWraps[] = {"loop", "once", "clamp"};

template <class E, size_t N>
void readName(const Json& json, const char* key, const char* const (&names)[N], E& value) {
    if (!json.contains(key) || !json[key].is_string()) return;
    std::string text = json[key].get<std::string>();
    for (size_t i = 0; i < N; ++i)
        if (text == names[i]) value = static_cast<E>(i);
}

void readFloat(const Json& json, const char* key, float& value) {
    if (json.contains(key) && json[key].is_number()) value = json[key].get<float>();
}

}  // namespace

float AnimTrack::Evaluate(float time) const {
    // With period 0.5 and phase 0.25, time 0.125 gives 0.5 cycles. A period of 0 or less would
    // break the division, so only the phase counts.
    float cycles = period > 0.0f ? time / period + phase : phase;
    switch (kind) {
        case AnimTrackKind::Swing:
        case AnimTrackKind::Bob:
            return amplitude * std::sin(2.0f * PI * cycles);
        case AnimTrackKind::Turn:
            // Grows without limit: amplitude 360 and period 2 give 540 degrees at 3 s.
            return amplitude * cycles;
        case AnimTrackKind::Tilt:
        case AnimTrackKind::Shift:
            // A tilt of 90 with period 2 and no phase reaches 45 at 1 s and holds 90 from 2 s on.
            return amplitude * (period > 0.0f ? Clamp01(cycles) : 1.0f);
    }
    return 0.0f;
}

Json FieldCodec<AnimTrack>::Write(const AnimTrack& t) {
    return Json{{"path", t.path},
                {"kind", kKinds[static_cast<size_t>(t.kind)]},
                {"axis", kAxes[static_cast<size_t>(t.axis)]},
                {"amplitude", t.amplitude},
                {"period", t.period},
                {"phase", t.phase}};
}

void FieldCodec<AnimTrack>::Read(const Json& json, AnimTrack& t, LoadContext*) {
    if (!json.is_object()) return;
    if (json.contains("path") && json["path"].is_string()) t.path = json["path"].get<std::string>();
    readName(json, "kind", kKinds, t.kind);
    readName(json, "axis", kAxes, t.axis);
    readFloat(json, "amplitude", t.amplitude);
    readFloat(json, "period", t.period);
    readFloat(json, "phase", t.phase);
}

Json FieldCodec<AnimationClip>::Write(const AnimationClip& c) {
    return Json{{"name", c.name},
                {"length", c.length},
                {"wrap", kWraps[static_cast<size_t>(c.wrapMode)]},
                {"tracks", FieldCodec<std::vector<AnimTrack>>::Write(c.tracks)}};
}

void FieldCodec<AnimationClip>::Read(const Json& json, AnimationClip& c, LoadContext* ctx) {
    if (!json.is_object()) return;
    if (json.contains("name") && json["name"].is_string()) c.name = json["name"].get<std::string>();
    readFloat(json, "length", c.length);
    // Negative lengths become 0, for which normalizedTime avoids dividing.
    c.length = std::max(0.0f, c.length);
    readName(json, "wrap", kWraps, c.wrapMode);
    if (json.contains("tracks")) FieldCodec<std::vector<AnimTrack>>::Read(json["tracks"], c.tracks, ctx);
}

}  // namespace talon
