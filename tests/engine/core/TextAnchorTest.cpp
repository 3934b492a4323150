// Text anchors in data: by name in any case or by number, out-of-range and unknown values
// leave the anchor as it was, and writing gives the name back.
#include <gtest/gtest.h>

#include "engine/core/TextAnchor.h"

namespace {

using talon::FieldCodec;
using talon::Json;
using talon::TextAnchor;

TEST(TextAnchorData, ReadsNamesAndNumbersAndKeepsTheAnchorOnBadValues) {
    struct Case {
        Json value;
        TextAnchor expected;
    } cases[] = {
        {"MiddleRight", TextAnchor::MiddleRight}, {"lowercenter", TextAnchor::LowerCenter},
        {4, TextAnchor::MiddleCenter},            {8, TextAnchor::LowerRight},
        {9, TextAnchor::UpperCenter},             {-1, TextAnchor::UpperCenter},
        {"Middle", TextAnchor::UpperCenter},      {Json(), TextAnchor::UpperCenter},
    };
    for (const Case& c : cases) {
        TextAnchor a = TextAnchor::UpperCenter;
        FieldCodec<TextAnchor>::Read(c.value, a, nullptr);
        EXPECT_EQ(a, c.expected) << c.value.dump();
    }
    EXPECT_EQ(FieldCodec<TextAnchor>::Write(TextAnchor::LowerLeft), Json("LowerLeft"));
}

}  // namespace
