// The engine's command line: a density of 0 (a device that cannot tell) is a value like
// any other, and leaving the option out leaves the display's.
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Options.h"

namespace {

std::optional<talon::AppOptions> Parse(std::vector<const char*> args, std::string& error) {
    args.insert(args.begin(), "kestrel");
    return talon::CommandLine::Parse(static_cast<int>(args.size()), args.data(), error);
}

TEST(CommandLineDensity, ZeroIsPassedThroughAndNoneMeansTheDisplays) {
    std::string error;
    auto zero = Parse({"--headless", "--dpi", "0"}, error);
    ASSERT_TRUE(zero) << error;
    ASSERT_TRUE(zero->dpi.has_value());
    EXPECT_EQ(*zero->dpi, 0.0f);

    auto given = Parse({"--dpi", "320"}, error);
    ASSERT_TRUE(given) << error;
    EXPECT_EQ(given->dpi.value_or(-1.0f), 320.0f);

    auto none = Parse({"--headless"}, error);
    ASSERT_TRUE(none) << error;
    EXPECT_FALSE(none->dpi.has_value());

    EXPECT_FALSE(Parse({"--dpi", "-1"}, error)) << "a negative density is refused";
    EXPECT_FALSE(Parse({"--dpi", "many"}, error));
}

}  // namespace
