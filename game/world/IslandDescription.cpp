/*
 * Turns the JSON description of an island into typed records, checking values on the way, and
 * reports a problem together with its place in the data. Load reads the file and hands it to
 * FromJson, which passes one shared Reader through the sections. Terrain comes first, because its
 * size limits how far later positions may lie. The Reader's methods return a fallback after a
 * problem, so reading can go on, and the stored error alone decides the outcome. Road names used
 * by pads and radars are checked last, when the roads are known.
 */
#include "game/world/IslandDescription.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/Resources.h"

using nlohmann::json;

// These names are also the spellings accepted in the data: Reader::Surface compares against them
// for the values 0 up to Dirt. A new kind needs a case here and must lie within that loop's range
// to be readable.
const char* SurfaceKindName(SurfaceKind kind) {
    switch (kind) {
        case SurfaceKind::Water: return "water";
        case SurfaceKind::Sand: return "sand";
        case SurfaceKind::Grass: return "grass";
        case SurfaceKind::Forest: return "forest";
        case SurfaceKind::Rock: return "rock";
        case SurfaceKind::Road: return "road";
        case SurfaceKind::Dirt: return "dirt";
    }
    // Reached only by a value without a case above.
    return "grass";
}

namespace {

// Reads fields with defaults and remembers the first problem, with where it was found, so
// that one bad entry gives one clear message instead of an exception from deep inside.
class Reader {
public:
    // Doubles as the success flag: ok() holds as long as this is empty.
    std::string error;
    // How far from the centre a position may lie; once the terrain is read, a margin around
    // its square (the shipped coast and rivers stay within the square itself).
    double reach = 1e6;
    // Longer lists than this are not a hand-made island (the shipped one has about 700 props).
    static constexpr size_t kMaxListLength = 100000;

    bool ok() const { return error.empty(); }
    void Fail(const std::string& where, const std::string& what) {
        // Later problems are dropped, since they often only follow from the first, such as a list
        // found too short because one of its entries was bad.
        if (error.empty()) error = where + ": " + what;
    }

    // An absent key quietly gives the fallback, while a present value of the wrong type is an
    // error; an explicit null counts as present and fails. The contains test must come first,
    // because indexing a const json object with a missing key is not allowed.
    float Number(const json& j, const char* key, float fallback, const std::string& where) {
        if (!j.is_object() || !j.contains(key)) return fallback;
        const json& v = j[key];
        if (!v.is_number()) {
            Fail(where + "." + key, "expected a number");
            return fallback;
        }
        const double d = v.get<double>();
        // Checked as a double, before narrowing to float.
        if (!std::isfinite(d) || std::fabs(d) > 1e6) {
            Fail(where + "." + key, "number out of range");
            return fallback;
        }
        return static_cast<float>(d);
    }

    // A number that must lie in [low, high].
    float Bounded(const json& j, const char* key, float fallback, float low, float high, const std::string& where) {
        // The fallback goes through the range test as well, so a caller's default must itself lie
        // within low..high, or leaving the key out would be an error.
        const float value = Number(j, key, fallback, where);
        if (!(value >= low && value <= high)) {
            Fail(where + "." + key, "must be " + Plain(low) + ".." + Plain(high));
            return fallback;
        }
        return value;
    }

    // Shortens a number for messages: to_string gives 0.5 as "0.500000", which becomes "0.5". For
    // 100 the zeros are stripped back to "100." and then the point goes; the point is what
    // protects the zeros of the whole part.
    static std::string Plain(float value) {
        std::string text = std::to_string(value);
        text.erase(text.find_last_not_of('0') + 1);
        if (!text.empty() && text.back() == '.') text.pop_back();
        return text;
    }

    // The JSON type decides, not the value: 12 is accepted, 12.0 is stored as a floating number
    // and refused.
    int Integer(const json& j, const char* key, int fallback, const std::string& where) {
        if (!j.is_object() || !j.contains(key)) return fallback;
        const json& v = j[key];
        if (!v.is_number_integer()) {
            Fail(where + "." + key, "expected a whole number");
            return fallback;
        }
        const int64_t i = v.get<int64_t>();
        // Compared in 64 bits, so that the cast to int below cannot change the value.
        if (i < -1000000000 || i > 1000000000) {
            Fail(where + "." + key, "number out of range");
            return fallback;
        }
        return static_cast<int>(i);
    }

    // Only true and false are accepted; 0 and 1 are refused.
    bool Bool(const json& j, const char* key, bool fallback, const std::string& where) {
        if (!j.is_object() || !j.contains(key)) return fallback;
        if (!j[key].is_boolean()) {
            Fail(where + "." + key, "expected true or false");
            return fallback;
        }
        return j[key].get<bool>();
    }

    // Numbers are not converted: a name written as 7 without quotes is an error.
    std::string Text(const json& j, const char* key, const std::string& where) {
        if (!j.is_object() || !j.contains(key)) return "";
        if (!j[key].is_string()) {
            Fail(where + "." + key, "expected a text");
            return "";
        }
        return j[key].get<std::string>();
    }

    // Takes the value itself rather than a key, so that list entries can use it too. Entries after
    // the second are ignored, which lets Pose pass its [x, z, yaw] straight in.
    XZ Position(const json& v, const std::string& where) {
        if (!v.is_array() || v.size() < 2 || !v[0].is_number() || !v[1].is_number()) {
            Fail(where, "expected [x, z]");
            return {};
        }
        const double x = v[0].get<double>(), z = v[1].get<double>();
        // Each axis is tested separately, so the permitted region is a square, its edge included.
        if (!std::isfinite(x) || !std::isfinite(z) || std::fabs(x) > reach || std::fabs(z) > reach) {
            Fail(where, "position out of range (beyond " + Plain(static_cast<float>(reach)) + " from the centre)");
            return {};
        }
        return {static_cast<float>(x), static_cast<float>(z)};
    }

    // Also reads pairs that are sizes, such as a lake's half-axes; those fall under the same reach
    // limit, and their sign is left to the caller to check.
    XZ PositionField(const json& j, const char* key, const std::string& where, XZ fallback = {}) {
        if (!j.is_object() || !j.contains(key)) return fallback;
        return Position(j[key], where + "." + key);
    }

    std::vector<XZ> Positions(const json& j, const char* key, const std::string& where) {
        std::vector<XZ> out;
        if (!j.is_object() || !j.contains(key)) return out;
        const json& list = j[key];
        if (!list.is_array()) {
            Fail(where + "." + key, "expected a list of [x, z]");
            return out;
        }
        // Tested before any point is read, so an oversized list costs no memory here.
        if (list.size() > kMaxListLength) {
            Fail(where + "." + key, "more than " + std::to_string(kMaxListLength) + " points");
            return out;
        }
        // A bad point still adds a default one, so the positions in the result match the indices
        // in the data.
        for (size_t i = 0; i < list.size(); ++i) out.push_back(Position(list[i], where + "." + key + "[" + std::to_string(i) + "]"));
        return out;
    }

    // Exactly three numbers are needed, and the reach limit applies to the height as well as to x
    // and z.
    talon::Vector3 Vector(const json& j, const char* key, talon::Vector3 fallback, const std::string& where) {
        if (!j.is_object() || !j.contains(key)) return fallback;
        const json& v = j[key];
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
            Fail(where + "." + key, "expected [x, y, z]");
            return fallback;
        }
        // The three are checked together before any is used: the result is either the whole vector
        // or the whole fallback, never a mixture.
        for (const json& c : v) {
            const double d = c.get<double>();
            if (!std::isfinite(d) || std::fabs(d) > reach) {
                Fail(where + "." + key, "number out of range");
                return fallback;
            }
        }
        return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    }

    talon::Color Colour(const json& j, const char* key, talon::Color fallback, const std::string& where) {
        if (!j.is_object() || !j.contains(key)) return fallback;
        const json& v = j[key];
        if (!v.is_array() || v.size() < 3) {
            Fail(where + "." + key, "expected [r, g, b] or [r, g, b, a]");
            return fallback;
        }
        for (const json& c : v) {
            if (!c.is_number() || !(std::fabs(c.get<double>()) <= 16.0)) {
                Fail(where + "." + key, "colour channels must be numbers 0..1");
                return fallback;
            }
        }
        // Without a fourth channel the colour is opaque: [0.2, 0.4, 0.6] gets alpha 1.
        return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() > 3 ? v[3].get<float>() : 1.0f};
    }

    // Unlike the other readers, an absent key is an error here, so a caller with an optional pose
    // must test for the key first.
    PoseDesc Pose(const json& j, const char* key, const std::string& where) {
        PoseDesc pose;
        if (!j.is_object() || !j.contains(key)) {
            Fail(where + "." + key, "missing");
            return pose;
        }
        const json& v = j[key];
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
            Fail(where + "." + key, "expected [x, z, yaw]");
            return pose;
        }
        pose.at = Position(v, where + "." + key);
        const double yaw = v[2].get<double>();
        // Up to ten full turns either way are accepted, and the angle is stored as given: 450 is
        // not wrapped to 90.
        if (!(std::fabs(yaw) <= 3600.0)) Fail(where + "." + key, "yaw out of range");
        else pose.yaw = static_cast<float>(yaw);
        return pose;
    }

    // The presence of "road" decides between the two ways of placing something: no value tells the
    // caller to read explicit poses instead. A faulty anchor is still returned, so the caller does
    // not go on to look for poses that were never meant to be there. Whether the road exists is
    // checked in FromJson.
    std::optional<RoadAnchor> Anchor(const json& j, const std::string& where) {
        if (!j.is_object() || !j.contains("road")) return std::nullopt;
        RoadAnchor a;
        a.road = Text(j, "road", where);
        a.along = Number(j, "along", 0.0f, where);
        a.side = Number(j, "side", 0.0f, where);
        a.reverse = Bool(j, "reverse", false, where);
        if (a.road.empty()) Fail(where + ".road", "names no road");
        // The ends of the road, 0 and 1, are both allowed.
        if (!(a.along >= 0.0f && a.along <= 1.0f)) Fail(where + ".along", "must be 0..1");
        return a;
    }

    // An empty name takes the fallback, but a misspelt one is an error rather than a silent
    // default. The match is exact, capitals included.
    SurfaceKind Surface(const json& j, const char* key, SurfaceKind fallback, const std::string& where) {
        const std::string name = Text(j, key, where);
        if (name.empty()) return fallback;
        for (int k = 0; k <= static_cast<int>(SurfaceKind::Dirt); ++k) {
            if (name == SurfaceKindName(static_cast<SurfaceKind>(k))) return static_cast<SurfaceKind>(k);
        }
        Fail(where + "." + key, "unknown surface \"" + name + "\"");
        return fallback;
    }

    // Calls `each` for every element of the list `key` (absent: none).
    template <class F>
    void List(const json& j, const char* key, const std::string& where, F each) {
        if (!j.is_object() || !j.contains(key)) return;
        const json& list = j[key];
        if (!list.is_array()) {
            Fail(where + "." + key, "expected a list");
            return;
        }
        if (list.size() > kMaxListLength) {
            Fail(where + "." + key, "more than " + std::to_string(kMaxListLength) + " entries");
            return;
        }
        // Stops at the first problem, and reads no entry at all if an earlier section has failed.
        // Otherwise `each` gets an object and its path, and a nested list extends that path, so a
        // message can point to rivers[0].points[1].halfWidth.
        for (size_t i = 0; i < list.size() && ok(); ++i) {
            const std::string at = where + "." + key + "[" + std::to_string(i) + "]";
            if (!list[i].is_object()) {
                Fail(at, "expected an object");
                return;
            }
            each(list[i], at);
        }
    }
};

// The record's current values serve as fallbacks, so a key left out keeps its default. The range
// checks follow the reads and therefore cover the defaults too.
void ReadTerrain(Reader& r, const json& j, TerrainSettings& t) {
    const std::string w = "terrain";
    t.samples = r.Integer(j, "samples", t.samples, w);
    t.halfExtent = r.Number(j, "halfExtent", t.halfExtent, w);
    t.seaLevel = r.Number(j, "seaLevel", t.seaLevel, w);
    t.seaDepth = r.Number(j, "seaDepth", t.seaDepth, w);
    t.seaSlope = r.Number(j, "seaSlope", t.seaSlope, w);
    t.beachWidth = r.Number(j, "beachWidth", t.beachWidth, w);
    t.beachHeight = r.Number(j, "beachHeight", t.beachHeight, w);
    t.inlandHeight = r.Number(j, "inlandHeight", t.inlandHeight, w);
    t.inlandDistance = r.Number(j, "inlandDistance", t.inlandDistance, w);
    t.coastNoise = r.Number(j, "coastNoise", t.coastNoise, w);
    t.coastNoiseScale = r.Number(j, "coastNoiseScale", t.coastNoiseScale, w);
    t.hillNoise = r.Number(j, "hillNoise", t.hillNoise, w);
    t.hillNoiseScale = r.Number(j, "hillNoiseScale", t.hillNoiseScale, w);
    t.detailNoise = r.Number(j, "detailNoise", t.detailNoise, w);
    t.detailNoiseScale = r.Number(j, "detailNoiseScale", t.detailNoiseScale, w);
    // The grid is what every later step walks; keep it to sizes that fit in memory and time.
    if (t.samples < 65 || t.samples > 4097) r.Fail(w + ".samples", "must be 65..4097");
    // This also bounds the later position limit, which is 1.5 times the half extent: 150 at the
    // least, 7500 at the most.
    if (!(t.halfExtent >= 100.0f && t.halfExtent <= 5000.0f)) r.Fail(w + ".halfExtent", "must be 100..5000");
    if (!(t.coastNoiseScale > 1.0f && t.hillNoiseScale > 1.0f && t.detailNoiseScale > 1.0f))
        r.Fail(w, "noise scales must be above 1");
    // Zero is refused as well. The three values share one message, which names the section but not
    // the field.
    if (!(t.beachWidth > 0.0f && t.inlandDistance > 0.0f && t.seaSlope > 0.0f)) r.Fail(w, "widths and slopes must be positive");
}

// Entries are appended even when one of their fields was bad; that does no harm as long as callers
// discard the description when FromJson returns false.
void ReadFeatures(Reader& r, const json& j, IslandDescription& d) {
    r.List(j, "hills", "", [&](const json& h, const std::string& w) {
        HillDesc hill;
        hill.name = r.Text(h, "name", w);
        hill.at = r.PositionField(h, "at", w);
        hill.radius = r.Bounded(h, "radius", hill.radius, 1.0f, 10000.0f, w);
        // May be negative, down to -2000.
        hill.height = r.Bounded(h, "height", hill.height, -2000.0f, 2000.0f, w);
        hill.ridges = r.Number(h, "ridges", hill.ridges, w);
        hill.peak = r.Bool(h, "peak", hill.peak, w);
        // Bounded lets exactly 1 through; this stricter test refuses it.
        if (!(hill.radius > 1.0f)) r.Fail(w + ".radius", "must be above 1");
        d.hills.push_back(hill);
    });
    r.List(j, "lakes", "", [&](const json& l, const std::string& w) {
        LakeDesc lake;
        lake.name = r.Text(l, "name", w);
        lake.at = r.PositionField(l, "at", w);
        // The half-axes come as an [x, z] pair, so a lake can be longer one way than the other.
        lake.radius = r.PositionField(l, "radius", w, lake.radius);
        lake.depth = r.Bounded(l, "depth", lake.depth, 0.0f, 1000.0f, w);
        if (!(lake.radius.x <= 10000.0f && lake.radius.z <= 10000.0f)) r.Fail(w + ".radius", "half-axes must be 1..10000");
        // Written only when the key is there, so a lake without a level keeps the record's default
        // instead of getting 0.
        if (l.contains("level")) lake.level = r.Number(l, "level", 0.0f, w);
        if (!(lake.radius.x > 1.0f && lake.radius.z > 1.0f)) r.Fail(w + ".radius", "half-axes must be above 1");
        d.lakes.push_back(lake);
    });
    r.List(j, "rivers", "", [&](const json& v, const std::string& w) {
        RiverDesc river;
        river.name = r.Text(v, "name", w);
        river.depth = r.Bounded(v, "depth", river.depth, 0.0f, 200.0f, w);
        river.segment = r.Integer(v, "segment", river.segment, w);
        river.smoothness = r.Number(v, "smoothness", river.smoothness, w);
        river.bankHeight = r.Number(v, "bankHeight", river.bankHeight, w);
        river.meshWidth = r.Bounded(v, "meshWidth", river.meshWidth, 0.0f, 200.0f, w);
        // Passing w on keeps the river's index in the path of its points.
        r.List(v, "points", w, [&](const json& p, const std::string& pw) {
            RiverPointDesc point;
            point.at = r.PositionField(p, "at", pw);
            point.halfWidth = r.Bounded(p, "halfWidth", point.halfWidth, 0.1f, 500.0f, pw);
            point.color = r.Colour(p, "color", point.color, pw);
            river.points.push_back(point);
        });
        // If a bad point cut the list short, this Fail changes nothing, because the earlier
        // message is kept.
        if (river.points.size() < 2) r.Fail(w + ".points", "a river needs at least two points");
        if (river.segment < 1 || river.segment > 30) r.Fail(w + ".segment", "must be 1..30");
        d.rivers.push_back(river);
    });
}

void ReadAreas(Reader& r, const json& j, IslandDescription& d) {
    r.List(j, "areas", "", [&](const json& a, const std::string& w) {
        AreaDesc area;
        area.name = r.Text(a, "name", w);
        area.kind = r.Text(a, "kind", w);
        area.at = r.PositionField(a, "at", w);
        // A radius makes the area round and fills both half sizes, so code that looks only at
        // halfSize still gets its extent. A halfSize given beside it is not read.
        if (a.contains("radius")) {
            area.circle = true;
            const float radius = r.Bounded(a, "radius", 50.0f, 0.0f, 10000.0f, w);
            area.halfSize = {radius, radius};
        } else {
            area.halfSize = r.PositionField(a, "halfSize", w, area.halfSize);
        }
        // Only a height given in the data is stored; 0 is a real height and must not stand for an
        // absent one.
        if (a.contains("height")) area.height = r.Number(a, "height", 0.0f, w);
        area.blend = r.Bounded(a, "blend", area.blend, 0.0f, 2000.0f, w);
        area.flatten = r.Number(a, "flatten", area.flatten, w);
        area.surface = r.Surface(a, "surface", area.surface, w);
        area.keepTrees = r.Bool(a, "keepTrees", area.keepTrees, w);
        area.note = r.Text(a, "note", w);
        if (a.contains("missions")) {
            if (!a["missions"].is_array()) r.Fail(w + ".missions", "expected a list of numbers");
            else
                for (const json& m : a["missions"]) {
                    // Entries of the wrong type are reported, and the rest of the list is still
                    // walked.
                    if (m.is_number_integer()) area.missions.push_back(m.get<int>());
                    else r.Fail(w + ".missions", "expected whole numbers");
                }
        }
        // Catches a radius of 0, which its own range allows, and negative half sizes, which
        // PositionField lets through.
        if (!(area.halfSize.x > 0.0f && area.halfSize.z > 0.0f && area.blend >= 0.0f))
            r.Fail(w, "sizes must be positive");
        if (!(area.halfSize.x <= 10000.0f && area.halfSize.z <= 10000.0f)) r.Fail(w, "sizes must be at most 10000");
        d.areas.push_back(area);
    });
    r.List(j, "roads", "", [&](const json& v, const std::string& w) {
        RoadDesc road;
        road.name = r.Text(v, "name", w);
        const std::string kind = r.Text(v, "kind", w);
        if (kind == "dirt") road.kind = RoadKind::Dirt;
        else if (!kind.empty() && kind != "asphalt") r.Fail(w + ".kind", "asphalt or dirt");
        // The kind must be known by now, since it picks the defaults: a dirt road without a width
        // gets 6 and a grade limit of 0.16, others keep the record's values. A width given in the
        // data wins in both cases.
        road.width = r.Bounded(v, "width", road.kind == RoadKind::Dirt ? 6.0f : road.width, 0.5f, 100.0f, w);
        road.shoulder = r.Bounded(v, "shoulder", road.shoulder, 0.0f, 200.0f, w);
        road.maxGrade = r.Number(v, "maxGrade", road.kind == RoadKind::Dirt ? 0.16f : road.maxGrade, w);
        road.closed = r.Bool(v, "closed", road.closed, w);
        road.points = r.Positions(v, "points", w);
        if (road.points.size() < 2) r.Fail(w + ".points", "a road needs at least two points");
        // The width must be above 0.5, although the range before includes that value.
        if (!(road.width > 0.5f && road.shoulder >= 0.0f && road.maxGrade > 0.0f)) r.Fail(w, "width, shoulder or grade out of range");
        d.roads.push_back(road);
    });
    // Forests and meadows share one format, so one reader fills either list; the key also goes
    // into the error path.
    auto zones = [&](const char* key, std::vector<ZoneDesc>& out) {
        r.List(j, key, "", [&](const json& z, const std::string& w) {
            ZoneDesc zone;
            zone.name = r.Text(z, "name", w);
            zone.polygon = r.Positions(z, "polygon", w);
            zone.density = r.Bounded(z, "density", zone.density, 0.0f, 1.0f, w);
            zone.spacing = r.Bounded(z, "spacing", zone.spacing, 2.0f, 500.0f, w);
            // Three corners are the fewest that enclose an area.
            if (zone.polygon.size() < 3) r.Fail(w + ".polygon", "needs at least three corners");
            if (!(zone.spacing >= 2.0f)) r.Fail(w + ".spacing", "must be at least 2");
            out.push_back(zone);
        });
    };
    zones("forests", d.forests);
    zones("meadows", d.meadows);
}

void ReadPlacements(Reader& r, const json& j, IslandDescription& d) {
    r.List(j, "props", "", [&](const json& p, const std::string& w) {
        PropDesc prop;
        prop.kind = r.Text(p, "kind", w);
        prop.name = r.Text(p, "name", w);
        prop.at = r.PositionField(p, "at", w);
        prop.yaw = r.Bounded(p, "yaw", 0.0f, -3600.0f, 3600.0f, w);
        // The size is [x, y, z] with the height in the middle, unlike the [x, z] pairs used for
        // areas and lakes.
        prop.size = r.Vector(p, "size", prop.size, w);
        prop.lift = r.Bounded(p, "lift", 0.0f, -500.0f, 500.0f, w);
        // The biggest shipped prop (a hangar) is 24 metres; a house is not a kilometre wide.
        if (!(prop.size.x >= 0.0f && prop.size.y >= 0.0f && prop.size.z >= 0.0f && prop.size.x <= 500.0f &&
              prop.size.y <= 500.0f && prop.size.z <= 500.0f))
            r.Fail(w + ".size", "each side must be 0..500");
        // The kind is required, while the name may be left out.
        if (prop.kind.empty()) r.Fail(w + ".kind", "missing");
        d.props.push_back(prop);
    });
    r.List(j, "fences", "", [&](const json& f, const std::string& w) {
        FenceDesc fence;
        fence.name = r.Text(f, "name", w);
        fence.points = r.Positions(f, "points", w);
        fence.closed = r.Bool(f, "closed", false, w);
        fence.spacing = r.Bounded(f, "spacing", fence.spacing, 1.0f, 500.0f, w);
        // Gaps are read leniently: anything but a list is passed over, as are entries that are not
        // whole numbers, with no message.
        if (f.contains("gaps") && f["gaps"].is_array())
            for (const json& g : f["gaps"])
                if (g.is_number_integer()) fence.gaps.push_back(g.get<int>());
        if (fence.points.size() < 2 || !(fence.spacing >= 1.0f)) r.Fail(w, "a fence needs two points and a spacing of 1 or more");
        d.fences.push_back(fence);
    });
    r.List(j, "pads", "", [&](const json& p, const std::string& w) {
        PadDesc pad;
        pad.id = r.Integer(p, "id", 0, w);
        pad.anchor = r.Anchor(p, w);
        // With a road given, explicit poses are ignored even if present. Without one, the three
        // poses are required, since Pose reports a missing key.
        if (!pad.anchor) {
            pad.pad = r.Pose(p, "pad", w);
            pad.respawn = r.Pose(p, "respawn", w);
            pad.start = r.Pose(p, "start", w);
        }
        // Read for both kinds of pad, anchored or not.
        pad.startAhead = r.Number(p, "startAhead", pad.startAhead, w);
        pad.area = r.Text(p, "area", w);
        d.pads.push_back(pad);
    });
    r.List(j, "stars", "", [&](const json& s, const std::string& w) {
        StarDesc star;
        star.id = r.Integer(s, "id", 0, w);
        star.at = r.PositionField(s, "at", w);
        d.stars.push_back(star);
    });
    r.List(j, "radars", "", [&](const json& s, const std::string& w) {
        NamedPoseDesc radar;
        radar.name = r.Text(s, "name", w);
        radar.anchor = r.Anchor(s, w);
        // The same choice as for pads, with a single pose.
        if (!radar.anchor) radar.pose = r.Pose(s, "pose", w);
        d.radars.push_back(radar);
    });
    // The test keeps this pose optional, because Pose would report its absence as an error.
    if (j.contains("spawno")) d.spawno = r.Pose(j, "spawno", "");
    d.defaultStart = r.Vector(j, "defaultStart", d.defaultStart, "");
    // Values left out keep their defaults, and so do all three if the entry is not an object,
    // because Number then returns its fallback.
    if (j.contains("border")) {
        const json& b = j["border"];
        d.border.showBeyond = r.Number(b, "showBeyond", d.border.showBeyond, "border");
        d.border.wall = r.Number(b, "wall", d.border.wall, "border");
        d.border.height = r.Number(b, "height", d.border.height, "border");
    }
}

}  // namespace

bool IslandDescription::FromJson(const json& j, IslandDescription& out, std::string& error) {
    // Clears what an earlier load left, so no list grows across calls. After a failure `out` may
    // be partly filled and should be used only when the result is true.
    out = IslandDescription{};
    Reader r;
    if (!j.is_object()) {
        error = "the island description must be a JSON object";
        return false;
    }
    // The seed is the one number that must be given. Its type is tested before its value is
    // fetched, and the upper limit is the largest value of 32 bits, so the cast below keeps it
    // intact.
    if (!j.contains("seed") || !j["seed"].is_number_integer() || j["seed"].get<int64_t>() < 0 ||
        j["seed"].get<int64_t>() > 0xffffffffll) {
        error = "seed: expected a whole number 0..4294967295";
        return false;
    }
    out.seed = static_cast<uint32_t>(j["seed"].get<int64_t>());
    if (j.contains("terrain")) ReadTerrain(r, j["terrain"], out.terrain);
    // Must come before the coast, the first positions read. A half extent of 1000 lets x and z run
    // from -1500 to 1500. If the terrain was bad, the wide default stays, as its size cannot be
    // relied on.
    if (r.ok()) r.reach = 1.5 * out.terrain.halfExtent;
    out.coast = r.Positions(j, "coast", "");
    // An absent coast arrives as an empty list and is caught here too.
    if (out.coast.size() < 3) r.Fail("coast", "the coastline needs at least three points");
    ReadFeatures(r, j, out);
    ReadAreas(r, j, out);
    ReadPlacements(r, j, out);
    // No anchor counts as known, since nothing needs looking up. Names are compared exactly. Needs
    // the roads from ReadAreas, so it cannot run earlier.
    auto knownRoad = [&](const std::optional<RoadAnchor>& a) {
        if (!a) return true;
        for (const RoadDesc& road : out.roads)
            if (road.name == a->road) return true;
        return false;
    };
    // The message reads the anchor's road name, which is possible because knownRoad returns false
    // only when there is an anchor.
    for (const PadDesc& pad : out.pads)
        if (!knownRoad(pad.anchor)) r.Fail("pads (id " + std::to_string(pad.id) + ").road", "no road named \"" + pad.anchor->road + "\"");
    for (const NamedPoseDesc& radar : out.radars)
        if (!knownRoad(radar.anchor)) r.Fail("radars (" + radar.name + ").road", "no road named \"" + radar.anchor->road + "\"");
    if (!r.ok()) {
        error = r.error;
        return false;
    }
    return true;
}

// Problems with reading the file carry its path in front, while those found by FromJson name only
// the place within the data. If the file cannot be read, `out` is left as it was.
bool IslandDescription::Load(const std::string& path, IslandDescription& out, std::string& error) {
    std::string problem;
    const json j = talon::ReadJsonFile(path, problem);
    if (j.is_discarded()) {
        error = path + ": " + problem;
        return false;
    }
    return FromJson(j, out, error);
}

// Only builds the path; a missing file shows up when Load tries to read it.
std::string IslandDescription::DefaultPath() { return (talon::Resources::AssetsRoot() / "world" / "island.json").string(); }
