// Procedural animation clips: a clip is a set of tracks, each moving one part of a model
// (a child transform named by its path) along one channel: a swing (rotation back and
// forth), a bob (position up and down), a turn (steady rotation), a tilt or a shift (a ramp
// to a held pose, for one-off moves such as falling over). Clips are data in prefabs.
#pragma once

#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"

namespace talon {

enum class AnimTrackKind { Swing, Bob, Turn, Tilt, Shift };
enum class AnimAxis { X, Y, Z };
enum class WrapMode { Loop, Once, ClampForever };

struct AnimTrack {
    std::string path;  // below the animated object ("Body/LegL"); empty for the object itself
    AnimTrackKind kind = AnimTrackKind::Swing;
    AnimAxis axis = AnimAxis::X;
    // Degrees for swing and tilt, world units for bob and shift, degrees per period for turn.
    float amplitude = 10.0f;
    float period = 1.0f;  // seconds: one swing, one turn, or the length of a ramp (0: at once)
    float phase = 0.0f;   // fraction of a period the track runs ahead

    bool rotates() const { return kind == AnimTrackKind::Swing || kind == AnimTrackKind::Turn || kind == AnimTrackKind::Tilt; }
    // Degrees about the axis (rotating tracks) or units along it, `time` seconds in.
    float Evaluate(float time) const;
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds; where a clip that plays once ends
    WrapMode wrapMode = WrapMode::Loop;
    std::vector<AnimTrack> tracks;
};

// In data: {"path": "LegL", "kind": "swing", "axis": "x", "amplitude": 30, "period": 0.5,
// "phase": 0.25} and {"name": "run", "length": 1, "wrap": "loop", "tracks": [...]}.
template <>
struct FieldCodec<AnimTrack> {
    static Json Write(const AnimTrack& track);
    static void Read(const Json& json, AnimTrack& track, LoadContext*);
};

template <>
struct FieldCodec<AnimationClip> {
    static Json Write(const AnimationClip& clip);
    static void Read(const Json& json, AnimationClip& clip, LoadContext*);
};

}  // namespace talon
