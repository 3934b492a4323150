/*
 * Answers point queries about the finished island and boils its data down to 64-bit fingerprints.
 * The water and surface queries first test the grid's bounds and whether the per-sample data
 * exists, and compare the interpolated ground height with the water level of the nearest sample.
 * The hashes feed one field after another into a running state, so the order of the calls is part
 * of the result. One hash covers the grids, another the placed objects and lines, and Hash mixes
 * the two.
 */
#include "game/world/StrictFloat.h"
// (first: see StrictFloat.h)
#include "game/world/Island.h"

#include <cmath>
#include <cstring>

namespace {

// FNV-1a over raw bytes: simple, and the same on every machine for the same bits.
class Fnv {
public:
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            hash_ ^= p[i];
            hash_ *= 0x100000001b3ull;
        }
    }
    // Takes the bit pattern, not the numeric value: 0.0 and -0.0 compare equal but hash
    // differently.
    void Float(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        Word(bits);
    }
    // Low byte first by shifting, so 0x01020304 goes in as 04, 03, 02, 01 on any machine.
    void Word(uint32_t w) {
        const unsigned char b[4] = {static_cast<unsigned char>(w), static_cast<unsigned char>(w >> 8),
                                    static_cast<unsigned char>(w >> 16), static_cast<unsigned char>(w >> 24)};
        Bytes(b, 4);
    }
    void Vec(const talon::Vector3& v) {
        Float(v.x);
        Float(v.y);
        Float(v.z);
    }
    // The length goes first to keep neighbouring texts apart: without it "ab" then "c" would hash
    // like "a" then "bc".
    void Text(const std::string& s) {
        Word(static_cast<uint32_t>(s.size()));
        Bytes(s.data(), s.size());
    }
    void Pose(const Placement& p) {
        Vec(p.position);
        Float(p.yaw);
    }
    void Floats(const std::vector<float>& values) {
        for (float v : values) Float(v);  // byte by byte: the same whatever the machine's byte order
    }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace

// The edges count as inside; a NaN coordinate fails the comparisons and counts as outside.
bool Island::Inside(float x, float z) const {
    const float e = terrain_.halfExtent();
    return x >= -e && x <= e && z >= -e && z <= e;
}

float Island::WaterSurfaceAt(float x, float z) const {
    if (!Inside(x, z) || waterLevel_.empty()) return seaLevel_;
    const float ground = HeightAt(x, z);
    const float level = waterLevelAt(terrain_.Index(terrain_.NearestIndex(x), terrain_.NearestIndex(z)));
    return ground < level ? level : ground;
}

// Strictly below the level: ground exactly at it is dry. An island without water levels counts as
// water everywhere.
bool Island::IsWater(float x, float z) const {
    if (!Inside(x, z) || waterLevel_.empty()) return true;
    return HeightAt(x, z) < waterLevelAt(terrain_.Index(terrain_.NearestIndex(x), terrain_.NearestIndex(z)));
}

// Roads are asked before water, so a road point lying over water still reads as road or dirt.
SurfaceKind Island::SurfaceAt(float x, float z) const {
    if (!Inside(x, z) || surface_.empty()) return SurfaceKind::Water;
    RoadKind kind;
    if (roads_.OnRoad(x, z, &kind)) return kind == RoadKind::Dirt ? SurfaceKind::Dirt : SurfaceKind::Road;
    if (IsWater(x, z)) return SurfaceKind::Water;
    // Reads the map without roads: past the exact road edge, the nearest sample may still be
    // marked as road in surface_.
    const auto s = static_cast<SurfaceKind>(ground_[terrain_.Index(terrain_.NearestIndex(x), terrain_.NearestIndex(z))]);
    // Dry here although the nearest sample is under water: the water's edge.
    return s == SurfaceKind::Water ? SurfaceKind::Sand : s;
}

uint64_t Island::HeightfieldHash() const {
    Fnv h;
    h.Word(static_cast<uint32_t>(terrain_.samples()));
    h.Float(terrain_.halfExtent());
    h.Floats(terrain_.heights());
    h.Floats(waterLevel_.Dense());
    h.Bytes(surface_.data(), surface_.size());
    h.Bytes(ground_.data(), ground_.size());
    return h.value();
}

// Lists are walked in stored order, so the same objects in another order give another hash.
uint64_t Island::PlacementsHash() const {
    Fnv h;
    for (const PadPlacement& p : placements_.pads) {
        h.Word(static_cast<uint32_t>(p.id));
        h.Pose(p.pad);
        h.Pose(p.respawn);
        h.Pose(p.start);
    }
    for (const StarPlacement& s : placements_.stars) {
        h.Word(static_cast<uint32_t>(s.id));
        h.Vec(s.position);
    }
    for (const NamedPlacement& r : placements_.radars) {
        h.Text(r.name);
        h.Pose(r.pose);
    }
    h.Pose(placements_.spawno);
    h.Vec(placements_.defaultStart);
    for (const PropPlacement& p : props_) {
        h.Text(p.kind);
        h.Vec(p.position);
        h.Float(p.yaw);
        h.Vec(p.size);
    }
    for (const auto* plants : {&trees_, &bushes_})
        for (const TreeInstance& t : *plants) {
            h.Vec(t.position);
            h.Float(t.yaw);
            h.Float(t.scale);
            h.Word(static_cast<uint32_t>(t.kind));
        }
    for (const GrassPatch& g : grass_) {
        h.Vec(g.position);
        h.Float(g.size);
    }
    for (const WaterVolume& w : waterVolumes_) {
        h.Vec(w.centre);
        h.Vec(w.size);
        h.Float(w.yaw);
    }
    for (const RoadPath& r : roads_.paths())
        for (const talon::Vector3& c : r.centre) h.Vec(c);
    for (const RiverInfo& r : rivers_)
        for (const talon::Vector3& v : r.mesh.verts) h.Vec(v);
    return h.value();
}

// The multiplication keeps the halves from cancelling: with a plain xor, two equal hashes would
// give 0. The factor is odd, so distinct placement hashes stay distinct after it.
uint64_t Island::Hash() const { return HeightfieldHash() ^ (PlacementsHash() * 0x9e3779b97f4a7c15ull); }
