// Where a text sits in its box (the nine anchors), shared by the 3D text of the renderer and
// the texts of the interface, so both can be used in one file. In data: by name
// ("MiddleRight", any case) or by number 0..8.
#pragma once

#include "engine/core/FieldCodec.h"

namespace talon {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

template <>
struct FieldCodec<TextAnchor> {
    static Json Write(const TextAnchor& a);
    static void Read(const Json& json, TextAnchor& a, LoadContext*);
};

}  // namespace talon
