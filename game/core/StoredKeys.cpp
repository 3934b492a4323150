/*
 * Holds the table of stored keys and answers lookups against it. Find matches a concrete key to
 * its row, and the typed default functions go through Find, check the row's kind and return its
 * default. The builders at the end make concrete keys from an id, and what they produce has to
 * keep matching the Family rows, since prefix and suffix are all that ties the two together.
 * Changing a row's kind or default therefore affects the callers that ask for that key's default.
 */
#include "game/core/StoredKeys.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Format.h"

namespace StoredKeys {

namespace {

// The value's type must agree with the kind, because DefaultOf reads it by type: a Float row needs
// 0.0f, and a plain 0 would be held as an int.
constexpr Entry Fixed(std::string_view key, Kind kind, std::optional<Value> value) {
    return Entry{key, kind, value};
}

// The suffix comes last so that families ending in the id can leave it out. The third member set
// here, true, is what makes Matches treat the key as a prefix.
constexpr Entry Family(std::string_view prefix, Kind kind, std::optional<Value> value,
                       std::string_view suffix = "") {
    return Entry{prefix, kind, value, true, suffix};
}

// Marks a row that has no default. Asking for one through the typed functions aborts, so readers
// of such keys must handle absence themselves.
constexpr auto Absent = std::nullopt;

// clang-format off
const std::array kTable = {
    Fixed (Stars,               Kind::Int,   0),
    Family(MissionPrefix,       Kind::Int,   0),
    Family(MissionEnterPrefix,  Kind::Int,   Absent),       // absent: never entered
    Family(BonusStarPrefix,     Kind::Int,   0),
    Fixed (FindStars,           Kind::Int,   0),
    Fixed (Car,                 Kind::Int,   1),
    Fixed (ColorR,              Kind::Float, 0.4862745f),
    Fixed (ColorG,              Kind::Float, 0.0f),
    Fixed (ColorB,              Kind::Float, 0.0f),
    Family(VehicleColorPrefix,  Kind::Float, 0.0f, "-r"),
    Family(VehicleColorPrefix,  Kind::Float, 0.0f, "-g"),
    Family(VehicleColorPrefix,  Kind::Float, 0.0f, "-b"),
    Family(VehicleUnlockedPrefix, Kind::Int, 0),
    Fixed (MaxSpeed,            Kind::Float, 0.0f),
    Fixed (DistanceKm,          Kind::Float, 0.0f),
    Fixed (LastPosX,            Kind::Float, -587.0f),
    Fixed (LastPosY,            Kind::Float, 10.27f),
    Fixed (LastPosZ,            Kind::Float, -1334.98f),
    Fixed (Fuel,                Kind::Float, 1.0f),
    Fixed (Pad,                 Kind::Int,   1),
    Fixed (Quality,             Kind::Int,   0),
    Fixed (LeftHand,            Kind::Int,   0),
    Fixed (MuteAll,             Kind::Int,   0),
    Fixed (MuteMusic,           Kind::Int,   0),
    Fixed (LowFps,              Kind::Int,   0),
    Fixed (ForceLowFps,         Kind::Int,   0),
    Fixed (GarageMessageShowed, Kind::Int,   Absent),       // presence is the flag
    Fixed (VisitedGarage,       Kind::Float, Absent),       // presence is the flag
    Fixed (VisitGarageCount,    Kind::Int,   0),
    Fixed (SecFirstLaunch,      Kind::Text,  "0"),
    Fixed (FirstLaunch,         Kind::Int,   0),
    Fixed (AlreadyRate,         Kind::Int,   0),
    Fixed (DeviceID,            Kind::Text,  Absent),       // created once by analytics
    Fixed (AnalyticsSending,    Kind::Int,   0),
    Fixed (XPRAdvertData,       Kind::Text,  ""),
    Fixed (XPRTotalGamesLogged, Kind::Int,   Absent),       // presence is the flag
    Fixed (MinimapCameraHeight, Kind::Float, Absent),       // the widget's own height
    Fixed (Fullscreen,          Kind::Int,   0),
    Fixed (WindowWidth,         Kind::Int,   1280),
    Fixed (WindowHeight,        Kind::Int,   720),
    Fixed (Vsync,               Kind::Int,   1),
    Fixed (FrameCap,            Kind::Int,   0),            // 0: no cap
    Fixed (RenderScale,         Kind::Float, 1.0f),
    Fixed (SoundVolume,         Kind::Float, 1.0f),
    Fixed (MusicVolume,         Kind::Float, 1.0f),
    Fixed (CameraMode,          Kind::Int,   0),
    Family(BindingPrefix,       Kind::Text,  Absent, "-key"),  // absent: the default key
    Family(BindingPrefix,       Kind::Text,  Absent, "-pad"),
};
// clang-format on

bool Matches(const Entry& entry, std::string_view key) {
    // Fixed keys must match in full. For a family the lengths are compared first: "color-r" has 7
    // characters, not more than the 6 of "color-" plus the 2 of "-r", so it is refused, while
    // "color-car1-r" with 12 passes.
    if (!entry.numbered) return key == entry.key;
    // A family needs a non-empty id between prefix and suffix, which keeps "color-r" (a fixed
    // key) out of the "color-" + id + "-r" family.
    return key.size() > entry.key.size() + entry.suffix.size() && key.starts_with(entry.key) &&
           key.ends_with(entry.suffix);
}

[[noreturn]] void NoSuchDefault(std::string_view key, const char* kind) {
    // A string_view need not end in a zero byte, so the length is passed along with the pointer.
    std::fprintf(stderr, "StoredKeys: no %s default for \"%.*s\"\n", kind,
                 static_cast<int>(key.size()), key.data());
    std::abort();
}

template <typename T>
T DefaultOf(std::string_view key, Kind kind, const char* kindName) {
    const Entry* entry = Find(key);
    // The order matters: the null test guards the two reads after it, and the presence test guards
    // the dereference below. NoSuchDefault does not return, so the last line runs only with a
    // usable row.
    if (entry == nullptr || entry->kind != kind || !entry->defaultValue) NoSuchDefault(key, kindName);
    return std::get<T>(*entry->defaultValue);
}

}  // namespace

std::span<const Entry> All() { return kTable; }

const Entry* Find(std::string_view key) {
    // Fixed keys first: they are exact, families only patterns.
    for (const Entry& entry : kTable) {
        // The pointer refers to the static table, so it stays valid for the whole run and callers
        // must not free it.
        if (!entry.numbered && Matches(entry, key)) return &entry;
    }
    for (const Entry& entry : kTable) {
        if (entry.numbered && Matches(entry, key)) return &entry;
    }
    return nullptr;
}

// Concrete family keys work here too: "mission_7" finds the "mission_" row and gives 0, while
// "MissionEnter7" aborts because its row has no default.
int IntDefault(std::string_view key) { return DefaultOf<int>(key, Kind::Int, "int"); }

float FloatDefault(std::string_view key) { return DefaultOf<float>(key, Kind::Float, "float"); }

std::string TextDefault(std::string_view key) {
    return std::string(DefaultOf<std::string_view>(key, Kind::Text, "text"));
}

std::string Mission(int missionId) { return MissionPrefix + talon::FormatInt(missionId); }

std::string MissionEnter(int padId) { return MissionEnterPrefix + talon::FormatInt(padId); }

std::string BonusStar(int starId) { return BonusStarPrefix + talon::FormatInt(starId); }

std::string VehicleColor(std::string_view vehicleId, char channel) {
    // Built in the order Matches expects, prefix, id, then dash and channel. A channel other than
    // r, g or b gives a key that no row covers.
    std::string key = VehicleColorPrefix;
    key += vehicleId;
    key += '-';
    key += channel;
    return key;
}

std::string Binding(std::string_view action, bool gamepad) {
    // The view is turned into a string first because a string and a string_view cannot be joined
    // with + directly.
    return BindingPrefix + std::string(action) + (gamepad ? "-pad" : "-key");
}

std::string VehicleUnlocked(std::string_view vehicleId) {
    return VehicleUnlockedPrefix + std::string(vehicleId);
}

}  // namespace StoredKeys
