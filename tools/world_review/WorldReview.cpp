// world_review OUT.png [--size N] [--data island.json] [--font file.ttf] [--window X Z HALF] [--list]
// Writes the review map of the generated island: ground, water, roads, forest, the named
// areas, mission pads with their numbers and respawn/start points, bonus stars, speed
// cameras, the fallback spawn, the default start and the border line; prints a summary.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/world/IslandGenerator.h"
#include "game/world/MapPicture.h"
#include "tools/world_review/ReviewCanvas.h"

namespace {

// The legend uses these same constants for its dots, so a changed colour stays right in both
// places.
constexpr Ink kWhite{250, 250, 250};
constexpr Ink kPad{255, 140, 20};
constexpr Ink kRespawn{60, 220, 90};
constexpr Ink kStart{80, 160, 255};
constexpr Ink kStarInk{255, 225, 40};
constexpr Ink kRadar{230, 60, 200};
constexpr Ink kBorder{220, 40, 40};

// Marks a placement with a dot and a line towards where it faces. Yaw is in degrees from +z
// towards +x: with yaw 90 and length 30 the line ends 30 further along x. The length is in world
// units, but the dot and the line width are in pixels.
void Heading(ReviewCanvas& c, const Placement& p, float length, Ink ink) {
    const float r = p.yaw * 3.14159265f / 180.0f;
    c.Line(p.position.x, p.position.z, p.position.x + std::sin(r) * length, p.position.z + std::cos(r) * length, 2.0f, ink);
    c.Disc(p.position.x, p.position.z, 3.0f, ink);
}

void DrawAreas(ReviewCanvas& c, const Island& island, float fontScale) {
    for (const AreaInfo& area : island.areas()) {
        const AreaDesc& a = area.desc;
        // For a circle halfSize.x is the radius and halfSize.z isn't used.
        if (a.circle) c.Circle(a.at.x, a.at.z, a.halfSize.x, 1.5f, kWhite);
        else c.Rect(a.at.x - a.halfSize.x, a.at.z - a.halfSize.z, a.at.x + a.halfSize.x, a.at.z + a.halfSize.z, 1.5f, kWhite);
        // Small areas without missions keep their outline but get no name, which saves the map
        // from crowding: a half size of 60 and no missions means no label, while one mission is
        // enough to bring it back.
        if (a.missions.empty() && a.halfSize.x < 80.0f) continue;
        // The edge with the largest z; the name is centred 14 units beyond it.
        const float top = a.at.z + (a.circle ? a.halfSize.x : a.halfSize.z);
        c.Label(a.at.x, top + 14.0f, a.name, 15.0f * fontScale, kWhite);
    }
}

void DrawMarkers(ReviewCanvas& c, const Island& island, float fontScale) {
    const IslandPlacements& p = island.placements();
    for (const PadPlacement& pad : p.pads) {
        // Headings are drawn before the pad, so the disc and its number stay readable where a
        // start or respawn lies close by.
        Heading(c, pad.respawn, 30.0f, kRespawn);
        Heading(c, pad.start, 30.0f, kStart);
        // The darker disc is one step larger than the one drawn on it, which leaves a thin rim
        // around the pad.
        c.Disc(pad.pad.position.x, pad.pad.position.z, 9.0f * fontScale, {30, 20, 10});
        c.Disc(pad.pad.position.x, pad.pad.position.z, 8.0f * fontScale, kPad);
        c.Label(pad.pad.position.x, pad.pad.position.z, std::to_string(pad.id), 12.0f * fontScale, kWhite);
    }
    for (const StarPlacement& star : p.stars) c.Star(star.position.x, star.position.z, 9.0f * fontScale, kStarInk);
    for (const NamedPlacement& radar : p.radars) {
        c.Disc(radar.pose.position.x, radar.pose.position.z, 5.0f * fontScale, kRadar);
        // The label is R and the last character of the name, so a name ending in 3 reads "R3". The
        // test for an empty name is needed because back() has no character to return there.
        std::string label = "R";
        if (!radar.name.empty()) label += radar.name.back();
        c.Label(radar.pose.position.x + 30.0f, radar.pose.position.z + 14.0f, label, 11.0f * fontScale, kRadar);
    }
    Heading(c, p.spawno, 40.0f, {255, 255, 255});
    c.Label(p.spawno.position.x + 60.0f, p.spawno.position.z + 8.0f, "spawno", 11.0f * fontScale, kWhite);
    c.Disc(p.defaultStart.x, p.defaultStart.z, 5.0f * fontScale, {255, 40, 40});
    c.Label(p.defaultStart.x, p.defaultStart.z - 18.0f, "start", 11.0f * fontScale, kWhite);
    // Both border values are half the side of a square centred on the world's origin, so 1250
    // would run from -1250 to 1250 on each axis.
    const float b = p.border.showBeyond;
    c.Rect(-b, -b, b, b, 2.0f, kBorder);
    const float w = p.border.wall;
    c.Rect(-w, -w, w, w, 1.0f, {120, 20, 20});
}

// Places the legend from the corner at the smallest x and largest z of the terrain. Being laid out
// in world coordinates, it fits a picture of the whole island and not a window into it.
void DrawLegend(ReviewCanvas& c, const Island& island, float fontScale) {
    const float e = island.terrain().halfExtent();
    float z = e - 40.0f;
    const float x = -e + 180.0f;
    struct Row {
        const char* text;
        Ink ink;
    } rows[] = {{"pad + number", kPad}, {"respawn (heading)", kRespawn}, {"mission start (heading)", kStart},
                {"bonus star", kStarInk}, {"speed camera", kRadar}, {"border line (1250)", kBorder}};
    for (const Row& row : rows) {
        // Labels are centred on x, so the dot sits 140 units to the left to stay clear of the
        // text. Rows go down by 45, which puts the sixth at 265 from the edge.
        c.Disc(x - 140.0f, z, 5.0f * fontScale, row.ink);
        c.Label(x, z, row.text, 12.0f * fontScale, kWhite);
        z -= 45.0f;
    }
}

// The placements as Markdown tables, for the world's README and the mission makers.
void PrintPlacements(const Island& island) {
    // Each table starts with an empty line, which Markdown needs to tell it from the one before.
    // Columns and format strings have to change together: a header, its separator row and the
    // values must have the same number of cells.
    const IslandPlacements& p = island.placements();
    std::printf("\n| Pad | Area | Pad (x, y, z) | ReSpawn (x, y, z, yaw) | SpawnStart (x, y, z, yaw) |\n|---|---|---|---|---|\n");
    for (const PadPlacement& pad : p.pads)
        std::printf("| %d | %s | %.0f, %.1f, %.0f | %.0f, %.1f, %.0f, %.0f | %.0f, %.1f, %.0f, %.0f |\n", pad.id, pad.area.c_str(),
                    pad.pad.position.x, pad.pad.position.y, pad.pad.position.z, pad.respawn.position.x, pad.respawn.position.y,
                    pad.respawn.position.z, pad.respawn.yaw, pad.start.position.x, pad.start.position.y, pad.start.position.z,
                    pad.start.yaw);
    std::printf("\n| Star | Position (x, y, z) |\n|---|---|\n");
    for (const StarPlacement& s : p.stars) std::printf("| %d | %.0f, %.1f, %.0f |\n", s.id, s.position.x, s.position.y, s.position.z);
    std::printf("\n| Object | Position (x, y, z) | Yaw |\n|---|---|---|\n");
    for (const NamedPlacement& r : p.radars)
        std::printf("| %s | %.0f, %.1f, %.0f | %.0f |\n", r.name.c_str(), r.pose.position.x, r.pose.position.y, r.pose.position.z, r.pose.yaw);
    // Belongs to the same table as the radars, so nothing may be printed between that loop and
    // this row.
    std::printf("| spawno | %.0f, %.1f, %.0f | %.0f |\n", p.spawno.position.x, p.spawno.position.y, p.spawno.position.z, p.spawno.yaw);
    std::printf("\n| Bridge | Road | From (x, y, z) | To (x, y, z) | Length |\n|---|---|---|---|---|\n");
    // Bridges are numbered as they are printed, from 1; the number shifts if the order of the list
    // changes.
    int n = 0;
    for (const Bridge& b : island.roads().bridges())
        std::printf("| %d | %s | %.0f, %.1f, %.0f | %.0f, %.1f, %.0f | %.0f m |\n", ++n, b.road.c_str(), b.from.x, b.from.y, b.from.z, b.to.x,
                    b.to.y, b.to.z, b.length());
    std::printf("\n| Lake | Centre | Level |\n|---|---|---|\n");
    for (const LakeInfo& l : island.lakes()) std::printf("| %s | %.0f, %.0f | %.1f |\n", l.name.c_str(), l.at.x, l.at.z, l.level);
    std::printf("\n| Area | Centre | Ground |\n|---|---|---|\n");
    for (const AreaInfo& a : island.areas())
        std::printf("| %s | %.0f, %.0f | %.1f |\n", a.desc.name.c_str(), a.desc.at.x, a.desc.at.z, a.height);
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, data = IslandDescription::DefaultPath(), font = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    int size = 2048;
    bool window = false, list = false;
    float wx = 0.0f, wz = 0.0f, wHalf = 0.0f;
    // Options take their values by moving i on. An option that lacks its value fails its own test,
    // can't pass as the output name because of the leading "--", and ends in the usage message
    // with code 2. A second plain argument ends there too.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--size" && i + 1 < argc) size = std::atoi(argv[++i]);
        else if (a == "--data" && i + 1 < argc) data = argv[++i];
        else if (a == "--font" && i + 1 < argc) font = argv[++i];
        else if (a == "--list") list = true;
        else if (a == "--window" && i + 3 < argc) {
            // Needs three values after it; atof turns text that isn't a number into 0.
            window = true;
            wx = static_cast<float>(std::atof(argv[++i]));
            wz = static_cast<float>(std::atof(argv[++i]));
            wHalf = static_cast<float>(std::atof(argv[++i]));
        }
        else if (out.empty() && a.rfind("--", 0) != 0) out = a;
        else {
            std::fprintf(stderr, "usage: world_review OUT.png [--size N] [--data island.json] [--font file.ttf] [--window X Z HALF] [--list]\n");
            return 2;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: world_review OUT.png [--size N] [--data island.json] [--font file.ttf] [--window X Z HALF] [--list]\n");
        return 2;
    }
    IslandDescription description;
    std::string error;
    if (!IslandDescription::Load(data, description, error)) {
        std::fprintf(stderr, "world_review: %s\n", error.c_str());
        return 1;
    }
    // A steady clock can't jump when the system time is set. Only the generation lies between the
    // two readings, not the loading or drawing.
    const auto t0 = std::chrono::steady_clock::now();
    const Island island = IslandGenerator::Generate(description);
    const auto t1 = std::chrono::steady_clock::now();
    ReviewCanvas canvas(window ? RenderMapWindow(island, size, wx, wz, wHalf) : RenderMapPicture(island, size));
    // A missing font isn't fatal: the map is still drawn and written, just without any text.
    if (!canvas.LoadFont(font)) std::fprintf(stderr, "world_review: no font at %s, labels left out\n", font.c_str());
    // Keeps marks and text in proportion to the picture, with 2048 pixels as scale 1: a map 1024
    // wide gives 0.5, and a window 2048 wide gives 1.6.
    const float fontScale = static_cast<float>(canvas.picture().width) / 2048.0f * (window ? 1.6f : 1.0f);
    // Later drawing covers earlier, so the markers go over the area outlines and the legend over
    // both.
    DrawAreas(canvas, island, fontScale);
    DrawMarkers(canvas, island, fontScale);
    if (!window) DrawLegend(canvas, island, fontScale);
    if (!canvas.WritePng(out)) {
        std::fprintf(stderr, "world_review: cannot write %s\n", out.c_str());
        return 1;
    }
    // The cast makes the hash match the %llx in the format on every platform.
    std::printf("island generated in %.0f ms; hash %016llx\n", std::chrono::duration<double, std::milli>(t1 - t0).count(),
                static_cast<unsigned long long>(island.Hash()));
    // Road lengths are divided by 1000 for the kilometres in the text.
    std::printf("heights %.1f .. %.1f m; roads %.1f km asphalt, %.1f km dirt; %zu bridges\n", island.terrain().MinHeight(),
                island.terrain().MaxHeight(), island.roads().TotalLength(RoadKind::Asphalt) / 1000.0f,
                island.roads().TotalLength(RoadKind::Dirt) / 1000.0f, island.roads().bridges().size());
    std::printf("%zu trees, %zu grass patches, %zu props, %zu water volumes, %zu pads, %zu stars\n", island.trees().size(),
                island.grass().size(), island.props().size(), island.waterVolumes().size(), island.placements().pads.size(),
                island.placements().stars.size());
    std::printf("wrote %s\n", out.c_str());
    // The tables come after the summary, and only once the picture has been written.
    if (list) PrintPlacements(island);
    return 0;
}
