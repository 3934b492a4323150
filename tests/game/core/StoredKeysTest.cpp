// The stored-settings key table: defaults of the right kind, numbered keys spelled the way
// the store expects and found again by their family.
#include <gtest/gtest.h>

#include <set>

#include "game/core/StoredKeys.h"

namespace {

using StoredKeys::Kind;

// Pins the table of stored settings: which keys exist, their kinds and defaults, and how concrete
// keys are built and found. An entry is either one fixed key or a family, where a prefix and an
// optional suffix surround a number or name. The builders such as Mission and VehicleColor produce
// concrete keys, and Find leads a concrete key back to its entry; the typed default getters are
// asked with both sorts. The last tests hold the spelling against literals and check that asking
// for a default that does not exist ends the program.
TEST(StoredKeys, EveryDefaultHasTheKindOfItsKey) {
    for (const StoredKeys::Entry& entry : StoredKeys::All()) {
        // Some keys have no default on purpose, DeviceID for one, so there is no kind to compare.
        if (!entry.defaultValue) continue;
        // The default is a variant, and index() gives its alternative: 0 for int, 1 for float and
        // 2 for text.
        const size_t expected = entry.kind == Kind::Int ? 0 : entry.kind == Kind::Float ? 1 : 2;
        EXPECT_EQ(entry.defaultValue->index(), expected) << entry.key << entry.suffix;
    }
}

TEST(StoredKeys, NoKeyIsListedTwice) {
    // The pair is what has to be unique: the paint families share the prefix color- and differ in
    // the suffix, -r, -g or -b.
    std::set<std::pair<std::string_view, std::string_view>> seen;
    for (const StoredKeys::Entry& entry : StoredKeys::All()) {
        // insert reports false in second when the pair was already there.
        EXPECT_TRUE(seen.insert({entry.key, entry.suffix}).second) << entry.key << entry.suffix;
    }
}

TEST(StoredKeys, FirstRunDefaults) {
    EXPECT_EQ(StoredKeys::IntDefault(StoredKeys::Stars), 0);
    EXPECT_EQ(StoredKeys::IntDefault(StoredKeys::Car), 1);
    // Exact comparison is right here, since the getter should hand back the table's own float
    // without any arithmetic.
    EXPECT_EQ(StoredKeys::FloatDefault(StoredKeys::ColorR), 0.4862745f);
    EXPECT_EQ(StoredKeys::FloatDefault(StoredKeys::ColorG), 0.0f);
    EXPECT_EQ(StoredKeys::FloatDefault(StoredKeys::ColorB), 0.0f);
    EXPECT_EQ(StoredKeys::FloatDefault(StoredKeys::Fuel), 1.0f);
    EXPECT_EQ(StoredKeys::IntDefault(StoredKeys::Pad), 1);
    EXPECT_EQ(StoredKeys::IntDefault(StoredKeys::Quality), 0);
    EXPECT_EQ(StoredKeys::FloatDefault(StoredKeys::LastPosX), -587.0f);
    EXPECT_EQ(StoredKeys::FloatDefault(StoredKeys::LastPosY), 10.27f);
    EXPECT_EQ(StoredKeys::FloatDefault(StoredKeys::LastPosZ), -1334.98f);
    // Kept as text, so its zero is the string "0" and needs the text getter.
    EXPECT_EQ(StoredKeys::TextDefault(StoredKeys::SecFirstLaunch), "0");
    EXPECT_EQ(StoredKeys::TextDefault(StoredKeys::XPRAdvertData), "");
    // A built key has no entry of its own. color-car3-g is resolved through its family, and the
    // family's default is returned.
    EXPECT_EQ(StoredKeys::FloatDefault(StoredKeys::VehicleColor("car3", 'g')), 0.0f);
    EXPECT_EQ(StoredKeys::IntDefault(StoredKeys::Mission(7)), 0);
}

// The separators differ from family to family: an underscore for missions, nothing for
// MissionEnter, a hyphen for bonus stars. They are part of the stored names and must not be made
// uniform.
TEST(StoredKeys, NumberedKeys) {
    EXPECT_EQ(StoredKeys::Mission(7), "mission_7");
    EXPECT_EQ(StoredKeys::MissionEnter(12), "MissionEnter12");
    EXPECT_EQ(StoredKeys::BonusStar(3), "star-3");
    EXPECT_EQ(StoredKeys::VehicleColor("car1", 'r'), "color-car1-r");
    EXPECT_EQ(StoredKeys::VehicleColor("car5", 'b'), "color-car5-b");
    EXPECT_EQ(StoredKeys::VehicleUnlocked("car2"), "unlocked-car2");
}

TEST(StoredKeys, FindResolvesConcreteKeys) {
    struct Case {
        std::string key;
        const char* entryKey;  // nullptr: not a key of the game
        // Text after the variable part; empty for fixed keys and for families with a prefix alone.
        const char* suffix;
        // Kind and hasDefault are fillers in the rows without an entry, because the loop leaves
        // those rows before comparing them.
        Kind kind;
        bool hasDefault;
    };
    // The rows include near misses: color--r has the prefix and suffix of a paint family but
    // nothing between them, so it is no key.
    const Case kCases[] = {
        {"stars", "stars", "", Kind::Int, true},
        {"mission_25", "mission_", "", Kind::Int, true},
        {"MissionEnter3", "MissionEnter", "", Kind::Int, false},
        {"star-10", "star-", "", Kind::Int, true},
        {"color-r", "color-r", "", Kind::Float, true},  // the equipped paint, not a family
        {"color-car1-r", "color-", "-r", Kind::Float, true},
        {"color-car1-g", "color-", "-g", Kind::Float, true},
        {"unlocked-car4", "unlocked-", "", Kind::Int, true},
        {"visitedGarage", "visitedGarage", "", Kind::Float, false},
        {"DeviceID", "DeviceID", "", Kind::Text, false},
        {"mission_", nullptr, "", Kind::Int, false},    // a prefix alone names nothing
        {"color--r", nullptr, "", Kind::Int, false},
        {"Stars", nullptr, "", Kind::Int, false},       // keys are case-sensitive
        {"coins", nullptr, "", Kind::Int, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.key);
        const StoredKeys::Entry* entry = StoredKeys::Find(c.key);
        if (c.entryKey == nullptr) {
            EXPECT_EQ(entry, nullptr);
            // There is no entry to look into, so the comparisons below must be skipped.
            continue;
        }
        // An ASSERT, since the next lines dereference the pointer.
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->key, c.entryKey);
        EXPECT_EQ(entry->suffix, c.suffix);
        EXPECT_EQ(entry->kind, c.kind);
        // Tells whether there is a default at all; the values themselves are held by
        // FirstRunDefaults.
        EXPECT_EQ(entry->defaultValue.has_value(), c.hasDefault);
    }
}

// The store is an outside interface: a store written by an earlier version must read back,
// so every key keeps the spelling and the kind of the table, fixed keys and families alike.
TEST(StoredKeys, EveryKeyIsSpelledAsAnEarlierVersionStoredIt) {
    struct Spelling {
        std::string_view key;
        Kind kind;
        std::string_view constant;  // the name code uses; empty for a family
    };
    // The spellings are written out as literals, separate from the constants. Changing a constant
    // and the key table together would still fail here, which is the point: a renamed key would no
    // longer find the value a player has stored.
    const Spelling kTable[] = {
        {"stars", Kind::Int, StoredKeys::Stars},
        {"findstars", Kind::Int, StoredKeys::FindStars},
        {"car", Kind::Int, StoredKeys::Car},
        {"color-r", Kind::Float, StoredKeys::ColorR},
        {"color-g", Kind::Float, StoredKeys::ColorG},
        {"color-b", Kind::Float, StoredKeys::ColorB},
        {"maxspeed", Kind::Float, StoredKeys::MaxSpeed},
        {"distancekm", Kind::Float, StoredKeys::DistanceKm},
        {"lastposX", Kind::Float, StoredKeys::LastPosX},
        {"lastposY", Kind::Float, StoredKeys::LastPosY},
        {"lastposZ", Kind::Float, StoredKeys::LastPosZ},
        {"fuel", Kind::Float, StoredKeys::Fuel},
        {"pad", Kind::Int, StoredKeys::Pad},
        {"quality", Kind::Int, StoredKeys::Quality},
        {"lefthand", Kind::Int, StoredKeys::LeftHand},
        {"muteall", Kind::Int, StoredKeys::MuteAll},
        {"mutemusic", Kind::Int, StoredKeys::MuteMusic},
        {"lowfps", Kind::Int, StoredKeys::LowFps},
        {"forcelowfps", Kind::Int, StoredKeys::ForceLowFps},
        {"GarageMessageShowed", Kind::Int, StoredKeys::GarageMessageShowed},
        {"visitedGarage", Kind::Float, StoredKeys::VisitedGarage},
        {"VisitGarageCount", Kind::Int, StoredKeys::VisitGarageCount},
        {"secfirstlaunch", Kind::Text, StoredKeys::SecFirstLaunch},
        {"firstlaunch", Kind::Int, StoredKeys::FirstLaunch},
        {"already_rate", Kind::Int, StoredKeys::AlreadyRate},
        {"DeviceID", Kind::Text, StoredKeys::DeviceID},
        {"analytics", Kind::Int, StoredKeys::AnalyticsSending},
        {"XPRAdvertData", Kind::Text, StoredKeys::XPRAdvertData},
        {"XPRTotalGamesLogged", Kind::Int, StoredKeys::XPRTotalGamesLogged},
        {"MinimapCameraHeight", Kind::Float, StoredKeys::MinimapCameraHeight},
        {"fullscreen", Kind::Int, StoredKeys::Fullscreen},
        {"windowwidth", Kind::Int, StoredKeys::WindowWidth},
        {"windowheight", Kind::Int, StoredKeys::WindowHeight},
        {"vsync", Kind::Int, StoredKeys::Vsync},
        {"framecap", Kind::Int, StoredKeys::FrameCap},
        {"renderscale", Kind::Float, StoredKeys::RenderScale},
        {"soundvolume", Kind::Float, StoredKeys::SoundVolume},
        {"musicvolume", Kind::Float, StoredKeys::MusicVolume},
        {"cameramode", Kind::Int, StoredKeys::CameraMode},
        {"mission_3", Kind::Int, ""},
        {"MissionEnter3", Kind::Int, ""},
        {"star-3", Kind::Int, ""},
        {"color-car1-r", Kind::Float, ""},
        {"color-car1-g", Kind::Float, ""},
        {"color-car1-b", Kind::Float, ""},
        {"unlocked-car2", Kind::Int, ""},
        {"bind-accelerate-key", Kind::Text, ""},
        {"bind-camera-pad", Kind::Text, ""},
    };
    // Collects the fixed keys for the reverse check below. The views point at string literals,
    // which live as long as the program.
    std::set<std::string_view> fixed;
    for (const Spelling& s : kTable) {
        SCOPED_TRACE(std::string(s.key));
        // Family rows have no constant to compare. They are checked through Find, with a sample
        // such as mission_3.
        if (!s.constant.empty()) {
            EXPECT_EQ(s.constant, s.key);
            fixed.insert(s.key);
        }
        const StoredKeys::Entry* entry = StoredKeys::Find(s.key);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->kind, s.kind);
    }
    // The other direction: every fixed key of the game's table must also be listed above, so
    // adding one means adding its row here with the spelling and kind it will keep.
    for (const StoredKeys::Entry& entry : StoredKeys::All()) {
        if (entry.numbered) continue;
        EXPECT_TRUE(fixed.count(entry.key)) << entry.key << " is not a key of the table";
    }
    // Find accepting mission_3 does not prove that the builder writes it so; these lines tie the
    // builders to the same spellings.
    EXPECT_EQ(StoredKeys::Mission(3), "mission_3");
    EXPECT_EQ(StoredKeys::MissionEnter(3), "MissionEnter3");
    EXPECT_EQ(StoredKeys::BonusStar(3), "star-3");
    EXPECT_EQ(StoredKeys::VehicleColor("car1", 'b'), "color-car1-b");
    // The flag picks the device part of the name: true gives the ending -pad, while the other
    // binding row above ends in -key.
    EXPECT_EQ(StoredKeys::Binding("camera", true), "bind-camera-pad");
}

// EXPECT_DEATH runs the statement in a child process and matches its error output, so the test
// program itself goes on. The suite name ends in DeathTest because googletest runs such suites
// first.
TEST(StoredKeysDeathTest, AskingForAMissingDefaultIsAProgrammingError) {
    EXPECT_DEATH(StoredKeys::IntDefault("DeviceID"), "no int default");
    // Fuel does have a default, 1.0, but it is a float; asking with the wrong kind ends the
    // program just as a missing default does.
    EXPECT_DEATH(StoredKeys::IntDefault(StoredKeys::Fuel), "no int default");
    EXPECT_DEATH(StoredKeys::FloatDefault("coins"), "no float default");
}

}  // namespace
