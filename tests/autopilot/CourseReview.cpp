// course_review OUT_DIR: the checkpoint courses drawn over the island's review map, one
// picture of the whole island (courses.png) and a close look at each (M<n>.png): gates,
// cones, grass, crash zones, stars, the end gate, and the line the autopilot will drive.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/autopilot/CourseReader.h"
#include "game/core/Config.h"
#include "game/core/InitMissions.h"
#include "game/core/Utils.h"
#include "game/world/IslandGenerator.h"
#include "game/world/MapPicture.h"
#include "tools/world_review/ReviewCanvas.h"

namespace {

// Each number serves as mission id, prefab name, pad id and output file name, so an entry needs
// all of these to exist.
constexpr int kCourses[] = {3, 4, 10, 13, 16, 18, 22, 23};
constexpr Ink kRoute{255, 255, 255};
constexpr Ink kGate{40, 110, 255};
constexpr Ink kCone{255, 120, 20};
constexpr Ink kZone{230, 30, 30};
constexpr Ink kStar{255, 225, 40};
constexpr Ink kEnd{250, 250, 250};

// What both pictures need from one mission, gathered once by Load and then drawn twice.
struct Drawn {
    autopilot::Course course;
    std::vector<autopilot::RoutePoint> route;
    talon::Vector3 start{0.0f};
};

// The order matters: the engine is reset before the next mission goes in, the current mission is
// set before its prefab is instantiated, and ReadCourse takes no argument because it reads what
// has just been loaded.
Drawn Load(int mission, const Island& island) {
    talon::Engine::Get().Reset();
    Config::currentMISSION = Config::AllMissions[Utils::MissionGetPosFromId(mission)];
    Drawn d;
    talon::Resources::Instantiate("mission/M" + std::to_string(mission) + "-prefab");
    d.course = autopilot::ReadCourse();
    // With no matching pad the start stays at the origin, and the route and its bounds begin
    // there.
    for (const PadPlacement& pad : island.placements().pads)
        if (pad.id == mission) d.start = pad.start.position;
    autopilot::RouteLimits limits;
    d.route = autopilot::BuildRoute(autopilot::CourseWaypoints(d.course, d.start, 25.0f), d.course.obstacles, limits);
    return d;
}

// Obstacles are flat: the y of centre and halfSize is the world's z. With yaw 90 and half sizes
// (2, 1), corner (1, 1) lands at x + 1, z - 2, so the long side runs along z.
void Box(ReviewCanvas& c, const autopilot::Obstacle& o, Ink ink, float width) {
    const float a = glm::radians(o.yaw), cs = std::cos(a), sn = std::sin(a);
    auto corner = [&](float sx, float sz) {
        const float lx = sx * o.halfSize.x, lz = sz * o.halfSize.y;
        return talon::Vector2(o.centre.x + lx * cs + lz * sn, o.centre.y - lx * sn + lz * cs);
    };
    // Corners go round the outline in order; any other order would draw the diagonals.
    const talon::Vector2 p[4] = {corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1)};
    for (int i = 0; i < 4; ++i) c.Line(p[i].x, p[i].y, p[(i + 1) % 4].x, p[(i + 1) % 4].y, width, ink);
}

void Across(ReviewCanvas& c, const autopilot::CourseGate& g, float half, Ink ink, float width) {
    const talon::Vector3 right(g.forward.z, 0.0f, -g.forward.x);
    const talon::Vector3 a = g.centre - right * half, b = g.centre + right * half;
    c.Line(a.x, a.z, b.x, b.z, width, ink);
}

// Later marks cover earlier ones, so the route goes first and the end gate last. Scale changes
// line widths, discs and stars, but not positions or the length of gates.
void Draw(ReviewCanvas& c, const Drawn& d, float scale) {
    for (size_t i = 1; i < d.route.size(); ++i)
        c.Line(d.route[i - 1].at.x, d.route[i - 1].at.z, d.route[i].at.x, d.route[i].at.z, 1.5f * scale, kRoute, 0.8f);
    for (const autopilot::Obstacle& o : d.course.obstacles) {
        // Told apart by size alone: half sizes 0.5 by 0.5 make a cone, 0.5 by 3 a zone.
        const bool cone = o.halfSize.x < 1.0f && o.halfSize.y < 1.0f;
        if (cone) c.Disc(o.centre.x, o.centre.y, 2.5f * scale, kCone);
        else Box(c, o, kZone, 1.5f * scale);
    }
    for (const autopilot::CourseGate& g : d.course.gates) Across(c, g, 4.0f, kGate, 3.0f * scale);
    for (const talon::Vector3& s : d.course.stars) c.Star(s.x, s.z, 7.0f * scale, kStar);
    if (d.course.end) Across(c, *d.course.end, 6.0f, kEnd, 4.0f * scale);
}

// Packed as min x, min z, max x, max z. Starting from the start point keeps the box valid even for
// an empty route; gates and obstacles are not counted.
talon::Vector4 Bounds(const Drawn& d) {
    talon::Vector4 b(d.start.x, d.start.z, d.start.x, d.start.z);
    for (const auto& p : d.route) b = {std::min(b.x, p.at.x), std::min(b.y, p.at.z), std::max(b.z, p.at.x), std::max(b.w, p.at.z)};
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: course_review OUT_DIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    auto island = IslandGenerator::Shared();
    if (!island) {
        std::fprintf(stderr, "course_review: %s\n", IslandGenerator::SharedError().c_str());
        return 1;
    }
    // Must precede the loop, since Load looks missions up in Config::AllMissions.
    InitMissions::setAllMissions();
    const std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // One canvas collects every course and is written after the loop, while each close view starts
    // from a fresh map.
    ReviewCanvas whole(RenderMapPicture(*island, 2048));
    whole.LoadFont(font);
    for (int mission : kCourses) {
        const Drawn d = Load(mission, *island);
        Draw(whole, d, 0.6f);
        const talon::Vector4 b = Bounds(d);
        whole.Label(0.5f * (b.x + b.z), b.w + 40.0f, "M" + std::to_string(mission), 16.0f, kEnd);
        // Half the longer side plus a margin of 40: a 300 by 100 route gives 190, and a single
        // point still gives 40.
        const float half = 0.5f * std::max(b.z - b.x, b.w - b.y) + 40.0f;
        ReviewCanvas close(RenderMapWindow(*island, 1024, 0.5f * (b.x + b.z), 0.5f * (b.y + b.w), half));
        close.LoadFont(font);
        Draw(close, d, 1.5f);
        close.Label(0.5f * (b.x + b.z), 0.5f * (b.y + b.w) + half * 0.9f, "Mission " + std::to_string(mission), 22.0f, kEnd);
        close.WritePng((out / ("M" + std::to_string(mission) + ".png")).string());
    }
    talon::Engine::Get().Reset();
    whole.WritePng((out / "courses.png").string());
    std::printf("wrote %s\n", out.c_str());
    return 0;
}
