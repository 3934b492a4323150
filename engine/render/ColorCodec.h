// Colours in scene and prefab data: the codec lives with the other core field codecs
// (engine/core/FieldCodec.h) so every module reads colours the same way.
#pragma once

#include "engine/core/FieldCodec.h"
