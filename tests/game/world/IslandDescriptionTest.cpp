// Reading the island description: the real file reads, malformed data is refused with a
// message naming the place, never half-read or thrown out of the reader.
#include <gtest/gtest.h>

#include "IslandFixtures.h"
#include "engine/core/JsonText.h"
#include "tests/support/TestPaths.h"

namespace {

// Feeds the reader good and bad island descriptions and checks both its verdict and its message.
// Load takes a file and FromJson an already parsed document; each returns false on refusal and
// leaves the reason in the error string. The bad documents are made from a good one, the small
// island or the shipped one, by spoiling a single value addressed by a JSON pointer. So a refusal
// can be put down to that value, and the message must contain the text that names it.
TEST(IslandDescription, RealDataReadsWithEveryFeature) {
    IslandDescription d;
    std::string error;
    ASSERT_TRUE(IslandDescription::Load(islandtest::RealDataPath(), d, error)) << error;
    // Pads and stars are pinned exactly, so adding one to the island file means changing the
    // number here. For the other features it is enough that some are present.
    EXPECT_EQ(d.pads.size(), 25u);
    EXPECT_EQ(d.stars.size(), 10u);
    EXPECT_GE(d.rivers.size(), 1u);
    EXPECT_GE(d.lakes.size(), 1u);
    EXPECT_GE(d.forests.size(), 1u);
    EXPECT_FALSE(d.roads.empty());
}

TEST(IslandDescription, MalformedDataIsRefusedWithTheReason) {
    struct Case {
        const char* what;
        const char* pointer;  // "" replaces the whole document
        // Null stands for "remove this entry", so this table cannot express a case where the entry
        // is present with the value null.
        nlohmann::json value;
        // Text the message must contain. The reader writes places its own way: the pointer
        // /roads/0/points/1 is reported as roads[0].points[1].
        const char* mentions;
    } cases[] = {
        {"not an object", "", nlohmann::json::array(), "JSON object"},
        {"negative seed", "/seed", -1, "seed"},
        {"seed as text", "/seed", "7", "seed"},
        {"grid too fine", "/terrain/samples", 100000, "samples"},
        {"grid too coarse", "/terrain/samples", 3, "samples"},
        {"grid size not whole", "/terrain/samples", 256.5, "samples"},
        {"infinite-ish extent", "/terrain/halfExtent", 1e12, "halfExtent"},
        {"coast of two points", "/coast", nlohmann::json::parse("[[0,0],[1,1]]"), "coast"},
        {"point without z", "/roads/0/points/1", nlohmann::json::parse("[5]"), "roads[0].points[1]"},
        {"road of one point", "/roads/1/points", nlohmann::json::parse("[[0,0]]"), "roads[1].points"},
        {"unknown road kind", "/roads/0/kind", "gravel", "roads[0].kind"},
        {"river of one point", "/rivers/0/points", nlohmann::json::parse(R"([{"at": [0, 0]}])"), "rivers[0].points"},
        {"river segment too large", "/rivers/0/segment", 500, "segment"},
        {"unknown surface", "/areas/0/surface", "lava", "surface"},
        {"pad without respawn", "/pads/0/respawn", nullptr, "respawn"},
        {"lake of no size", "/lakes/0/radius", nlohmann::json::parse("[0, 10]"), "radius"},
        {"list that is not a list", "/hills", 5, "hills"},
        {"forest of a line", "/forests/0/polygon", nlohmann::json::parse("[[0,0],[1,1]]"), "polygon"},
    };
    for (const Case& c : cases) {
        // A new copy for every case, so the damage from one does not carry over to the next.
        nlohmann::json json = islandtest::SmallIslandJson();
        // Three ways to spoil the document: replace it whole, erase an entry, or overwrite one.
        // Erasing goes through the parent, as /pads/0/respawn removes the key "respawn" from
        // /pads/0; the parent has to be an object, since an array element cannot be erased by a
        // text key.
        if (std::string(c.pointer).empty()) json = c.value;
        else if (c.value.is_null()) json[nlohmann::json::json_pointer(c.pointer).parent_pointer()].erase(
                                        nlohmann::json::json_pointer(c.pointer).back());
        else json[nlohmann::json::json_pointer(c.pointer)] = c.value;
        IslandDescription d;
        std::string error;
        EXPECT_FALSE(IslandDescription::FromJson(json, d, error)) << c.what;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.what << ": \"" << error << "\"";
    }
}

TEST(IslandDescription, MissingOrBrokenFileIsRefused) {
    IslandDescription d;
    std::string error;
    EXPECT_FALSE(IslandDescription::Load("/nonexistent/island.json", d, error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
    // Written to the build directory, which leaves the source tree alone; mode "w" replaces the
    // file from an earlier run.
    const std::string broken = std::string(kestrel_test::BinaryDir()) + "/broken-island.json";
    FILE* f = std::fopen(broken.c_str(), "w");
    ASSERT_NE(f, nullptr);
    // The text breaks off inside the coast list, as a half-written file would.
    std::fputs("{\"seed\": 1, \"coast\": [", f);
    // Closing flushes the buffered text; until then Load might find the file empty.
    std::fclose(f);
    EXPECT_FALSE(IslandDescription::Load(broken, d, error));
    // Both loads share the error string, and the first one's "cannot open" cannot satisfy this
    // search, so the message has to be the second load's own.
    EXPECT_NE(error.find("not valid JSON"), std::string::npos);
}

}  // namespace

namespace {

// Absurd numbers in a copy of the shipped island: each is refused with its place named, before
// the generator turns it into NaN coordinates or a loop over a million metres.
TEST(IslandDescription, AbsurdNumbersInTheShippedIslandAreRefused) {
    IslandDescription shipped;
    std::string error;
    const nlohmann::json real = talon::ReadJsonFile(islandtest::RealDataPath(), error);
    ASSERT_FALSE(real.is_discarded()) << error;
    // The untouched data must be accepted first, otherwise the refusals below could have a cause
    // other than the changed value.
    ASSERT_TRUE(IslandDescription::FromJson(real, shipped, error)) << error;
    // A square with sides of two million metres. With four proper corners its form is in order, as
    // a polygon or as a line of points, so its size is left as the reason to refuse it.
    const nlohmann::json wide = nlohmann::json::parse("[[-1e6, -1e6], [1e6, -1e6], [1e6, 1e6], [-1e6, 1e6]]");
    struct Case {
        const char* what;
        const char* pointer;
        // JSON numbers are held as doubles, so 1e39 arrives here finite although it is beyond the
        // largest float, about 3.4e38.
        nlohmann::json value;
        const char* mentions;
    } cases[] = {
        {"prop size beyond float range", "/props/0/size", nlohmann::json::parse("[1e39, 5, 5]"), "props[0].size"},
        {"prop a kilometre wide", "/props/0/size", nlohmann::json::parse("[1000, 5, 5]"), "props[0].size"},
        {"prop far out at sea", "/props/0/at", nlohmann::json::parse("[1e30, 0]"), "props[0].at"},
        {"prop lifted into orbit", "/props/0/lift", 1e9, "props[0].lift"},
        {"forest a million metres wide", "/forests/0/polygon", wide, "forests[0].polygon"},
        {"meadow a million metres wide", "/meadows/0/polygon", wide, "meadows[0].polygon"},
        {"fence a million metres long", "/fences/0/points", wide, "fences[0].points"},
        {"road a million metres long", "/roads/0/points", wide, "roads[0].points"},
        {"road a kilometre wide", "/roads/0/width", 1000, "roads[0].width"},
        {"forest planted every centimetre", "/forests/0/spacing", 0.01, "forests[0].spacing"},
        {"hill of radius 1e30", "/hills/0/radius", 1e30, "hills[0].radius"},
        {"river a kilometre wide", "/rivers/0/points/0/halfWidth", 1000, "halfWidth"},
        {"island too big to walk", "/terrain/halfExtent", 1e6, "halfExtent"},
        {"start turned 1e300 degrees", "/spawno/2", 1e300, "spawno"},
    };
    for (const Case& c : cases) {
        nlohmann::json json = real;
        const nlohmann::json::json_pointer at(c.pointer);
        // Writing through a pointer creates levels that do not exist, so without this check an
        // entry gone from the shipped data would be invented and tested. The parent is checked,
        // not the value itself, which lets a case set a key the file leaves out.
        if (!json.contains(at.parent_pointer())) {
            ADD_FAILURE() << c.what << ": the shipped island has nothing at " << c.pointer;
            continue;
        }
        json[at] = c.value;
        IslandDescription d;
        EXPECT_FALSE(IslandDescription::FromJson(json, d, error)) << c.what;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.what << ": \"" << error << "\"";
    }
}

}  // namespace
