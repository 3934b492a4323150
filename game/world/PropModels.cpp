/*
 * Turns a prop placement (kind, position, yaw, size) into coloured triangles appended to a shared
 * mesh, and into much simpler collision triangles. AppendModel picks a builder by the kind string:
 * detailed props draw through Shape in metres, plain ones through AppendParts in fractions of the
 * prop's size, and both end in AppendShaded. Parts that turn or swing are left out of that static
 * model; AppendMovingPart builds them round their own origin, to go where MovingPartPivot and
 * MovingPartYaw say. AppendCollision has its own chain over the same kind strings, so a new kind
 * or a changed proportion has to be carried through each of these functions by hand.
 */
#include "game/world/PropModels.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Primitives.h"
#include "game/world/PropShapes.h"

using talon::Color;
using talon::Matrix4;
using talon::Mesh;
using talon::Vector3;

namespace {

// Prop frame to world: turn by yaw (degrees) about y, then move. Size is left out on purpose, so
// that callers can work in metres or scale for themselves. At yaw 90 the prop's +z front faces
// world +x.
Matrix4 Placed(const PropPlacement& prop) {
    return glm::rotate(glm::translate(Matrix4(1.0f), prop.position), glm::radians(prop.yaw), Vector3(0, 1, 0));
}

// Appends without the per-call bounds pass of Mesh::Append: islands merge thousands of parts.
// `shade` darkens a vertex by its world position (the baked shadow at the foot of a wall).
template <class Shade>
void AppendShaded(Mesh& out, const Mesh& part, const Matrix4& m, const Color& tint, Shade shade) {
    // Taken before anything is pushed: the part's indices count from 0 and are shifted by this at
    // the end.
    const auto base = static_cast<uint32_t>(out.vertices.size());
    // The inverse transpose keeps normals perpendicular to their faces under uneven scaling, such
    // as a thin slab. It needs an invertible matrix, so no axis may be scaled to zero.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
    // Pads the attribute arrays up to the vertices already there, in case earlier geometry came
    // without them. Otherwise the values pushed below would land on the wrong vertices.
    out.colors.resize(out.vertices.size(), Color::white);
    out.normals.resize(out.vertices.size(), Vector3(0, 1, 0));
    out.uv.resize(out.vertices.size(), talon::Vector2(0.0f));
    for (size_t i = 0; i < part.vertices.size(); ++i) {
        const Vector3 at(m * talon::Vector4(part.vertices[i], 1.0f));
        out.vertices.push_back(at);
        // A part without normals counts as facing up; one without uvs or colours gets zero and
        // white in the same way.
        const Vector3 n = i < part.normals.size() ? normalMatrix * part.normals[i] : Vector3(0, 1, 0);
        const float len = glm::length(n);
        // Scaling changes a normal's length, so it is made unit again; the test avoids dividing by
        // zero.
        out.normals.push_back(len > 0.0f ? n / len : Vector3(0, 1, 0));
        out.uv.push_back(i < part.uv.size() ? part.uv[i] : talon::Vector2(0.0f));
        Color c = (i < part.colors.size() ? part.colors[i] : Color::white) * tint;
        // The shade is asked for with the world position, after the transform, and scales only
        // red, green and blue, so alpha keeps its value.
        const float k = shade(at);
        out.colors.push_back(Color(c.r * k, c.g * k, c.b * k, c.a));
    }
    for (uint32_t t : part.triangles) out.triangles.push_back(base + t);
}

// The unshaded form, used by AppendParts and by the moving parts, which have no fixed height above
// the ground to shade by.
void AppendPart(Mesh& out, const Mesh& part, const Matrix4& m, const Color& tint) {
    AppendShaded(out, part, m, tint, [](const Vector3&) { return 1.0f; });
}

const Mesh& Wedge() { return PropShapes::Wedge(); }

struct Part {
    const char* primitive;  // "box", "cylinder", "cone", "sphere", "wedge"
    Vector3 centre;         // in units of the prop's size, from its base centre
    Vector3 scale;          // in units of the prop's size
    Color colour;
};

// Only the wedge is built by the game; the other names go to the engine. The name must be one that
// GetPrimitive knows, as its result is dereferenced at once.
const Mesh& PrimitiveMesh(const char* name) {
    if (std::string(name) == "wedge") return Wedge();
    return *talon::GetPrimitive(name);
}

// The primitives' own sizes: cylinders and capsules are 2 tall, the rest 1.
float PrimitiveHeight(const char* name) { return std::string(name) == "cylinder" ? 2.0f : 1.0f; }

// Places parts given as fractions of the prop's size, so the whole model stretches with it. For
// each part, `centre` is in effect the middle of its underside, not of its volume: a y of 0 stands
// it on the prop's base, and the bridge deck's y of -1 with height 1 puts its top exactly at the
// base.
void AppendParts(Mesh& out, const PropPlacement& prop, std::initializer_list<Part> parts) {
    const Matrix4 placed = Placed(prop);
    for (const Part& p : parts) {
        const Vector3 s = p.scale * prop.size;
        // Wedges stand on their base; other primitives are centred.
        const bool wedge = std::string(p.primitive) == "wedge";
        const Vector3 c = p.centre * prop.size;
        Matrix4 m = glm::translate(placed, c);
        // Dividing by the primitive's own height makes s.y the final height. A cylinder 4 m tall
        // gets a y scale of 2, and the lift of 1 unit on the next step is scaled to 2 m, so it
        // spans 0 to 4.
        m = glm::scale(m, Vector3(s.x, s.y / PrimitiveHeight(p.primitive), s.z));
        if (!wedge) m = glm::translate(m, Vector3(0, 0.5f * PrimitiveHeight(p.primitive), 0));
        AppendPart(out, PrimitiveMesh(p.primitive), m, p.colour);
    }
}

// A repeatable number from the prop's x and z, so a prop looks the same each time it is built
// without storing its variant. Height, yaw and size play no part. Moving a prop by 10 cm or more
// can change its look.
uint32_t HashOf(const PropPlacement& p) {
    // Rounds to tenths of a metre, then goes through int so that negative coordinates convert to
    // unsigned in a defined way: x = -1.26 gives -13, which wraps. The multiplications rely on
    // unsigned wrap-around too.
    uint32_t h = static_cast<uint32_t>(static_cast<int>(std::lround(p.position.x * 10.0f))) * 0x9E3779B1u ^
                 static_cast<uint32_t>(static_cast<int>(std::lround(p.position.z * 10.0f))) * 0x85EBCA77u;
    // Folds high bits into low ones, since the choices made from the hash are remainders by small
    // numbers and depend heavily on the low bits.
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

const Color kWall{0.92f, 0.88f, 0.78f, 1}, kRoof{0.68f, 0.26f, 0.2f, 1}, kWood{0.55f, 0.38f, 0.22f, 1}, kMetal{0.62f, 0.64f, 0.67f, 1},
    kDark{0.25f, 0.25f, 0.27f, 1}, kWhite{0.95f, 0.95f, 0.95f, 1}, kRed{0.8f, 0.15f, 0.12f, 1}, kYellow{0.95f, 0.8f, 0.15f, 1},
    kGreen{0.25f, 0.55f, 0.25f, 1}, kStone{0.55f, 0.53f, 0.5f, 1}, kHay{0.86f, 0.74f, 0.38f, 1}, kBlue{0.2f, 0.4f, 0.75f, 1},
    kGlass{0.2f, 0.3f, 0.4f, 1}, kFrame{0.93f, 0.93f, 0.9f, 1}, kBrick{0.6f, 0.3f, 0.24f, 1}, kPlinth{0.46f, 0.45f, 0.43f, 1},
    kBarnRed{0.62f, 0.17f, 0.13f, 1}, kLog{0.5f, 0.34f, 0.2f, 1}, kConcrete{0.7f, 0.69f, 0.66f, 1};

// The first wall and roof entries are also the fixed farmhouse colours, and shops pick from the
// walls as well. Adding, removing or reordering entries recolours existing props, because the
// index is the hash modulo the table's length.
const Color kWalls[] = {{0.93f, 0.89f, 0.78f, 1}, {0.95f, 0.95f, 0.92f, 1}, {0.96f, 0.86f, 0.58f, 1}, {0.74f, 0.81f, 0.88f, 1},
                        {0.92f, 0.71f, 0.6f, 1},  {0.79f, 0.86f, 0.7f, 1},  {0.72f, 0.42f, 0.33f, 1}};
const Color kRoofs[] = {{0.72f, 0.3f, 0.2f, 1}, {0.3f, 0.32f, 0.37f, 1}, {0.46f, 0.29f, 0.19f, 1}, {0.56f, 0.18f, 0.15f, 1},
                        {0.36f, 0.43f, 0.33f, 1}};
const Color kDoors[] = {{0.45f, 0.26f, 0.14f, 1}, {0.2f, 0.35f, 0.25f, 1}, {0.55f, 0.12f, 0.1f, 1}, {0.18f, 0.26f, 0.45f, 1}};

// Any hash is valid, as the remainder keeps the index inside the table. Callers shift the hash
// differently for each choice, so that wall, roof and door colours do not all change together.
template <class T, size_t N>
const T& Pick(const T (&table)[N], uint32_t h) {
    return table[h % N];
}

// Parts of one prop in its own frame, in metres: x across, y up from its base, z along its
// yaw (the front faces +z).
class Shape {
public:
    // Keeps references to the mesh and the placement, so both must outlive the Shape. The base
    // height is stored in world units because the shading works on world positions.
    Shape(Mesh& out, const PropPlacement& p) : out_(out), placed_(Placed(p)), base_(p.position.y), prop_(p) {}

    // Walls are darker at their foot, as if the ground's shadow lay on them.
    void Put(const Mesh& part, const Matrix4& local, const Color& c) {
        // Brightness runs from 0.8 at the prop's base to 1.0 at 2.5 m and above: a vertex 1.25 m
        // up gets 0.9. The clamp holds anything below the base at 0.8. This applies to everything
        // drawn through Shape, roofs and signs included, not just walls.
        const float base = base_;
        AppendShaded(out_, part, placed_ * local, c, [base](const Vector3& at) {
            return 0.8f + 0.2f * std::clamp((at.y - base) / 2.5f, 0.0f, 1.0f);
        });
    }
    // A shape that stands on its base, its base's centre at `at`, turned `yaw` degrees.
    void Standing(const Mesh& part, Vector3 at, Vector3 size, const Color& c, float yaw = 0.0f) {
        // Read from the inside out: scale along the part's own axes, turn, then move. `size` is
        // therefore measured before the turn, and turning keeps the base centre at `at`.
        Put(part, glm::scale(glm::rotate(glm::translate(Matrix4(1.0f), at), glm::radians(yaw), Vector3(0, 1, 0)), size), c);
    }
    // Here `at` is the middle of the underside, unlike Centred, which takes the middle of the
    // volume. Most builders stack boxes by their base heights this way.
    void Box(Vector3 at, Vector3 size, const Color& c) { Centred(at + Vector3(0, 0.5f * size.y, 0), size, c); }
    // A box about its centre, tilted `roll` degrees about z (roof slabs, braces).
    void Centred(Vector3 centre, Vector3 size, const Color& c, float roll = 0.0f) {
        // The tilt is applied after the scaling, so a tilted slab stays rectangular instead of
        // being sheared.
        Put(*talon::GetPrimitive("box"), glm::scale(glm::rotate(glm::translate(Matrix4(1.0f), centre), glm::radians(roll), Vector3(0, 0, 1)), size), c);
    }
    void Cylinder(Vector3 at, float radius, float height, const Color& c) {
        // The cylinder primitive is 2 tall and 1 across, hence half the height but twice the
        // radius. The other primitives are 1 tall and take the full height, as in Cone.
        Put(*talon::GetPrimitive("cylinder"), glm::scale(glm::translate(Matrix4(1.0f), at + Vector3(0, 0.5f * height, 0)), Vector3(2 * radius, 0.5f * height, 2 * radius)), c);
    }
    // A cylinder lying along x (a hay bale, a barrel on its side).
    void Lying(Vector3 centre, float radius, float length, const Color& c) {
        // The quarter turn about z lays the cylinder's own y axis along x, so the y scale sets the
        // length. `centre` is the true centre; to rest on the ground its y must equal the radius.
        Matrix4 m = glm::rotate(glm::translate(Matrix4(1.0f), centre), glm::radians(90.0f), Vector3(0, 0, 1));
        Put(*talon::GetPrimitive("cylinder"), glm::scale(m, Vector3(2 * radius, 0.5f * length, 2 * radius)), c);
    }
    void Cone(Vector3 at, float radius, float height, const Color& c) {
        Put(*talon::GetPrimitive("cone"), glm::scale(glm::translate(Matrix4(1.0f), at + Vector3(0, 0.5f * height, 0)), Vector3(2 * radius, height, 2 * radius)), c);
    }
    void Sphere(Vector3 centre, Vector3 size, const Color& c) {
        // `size` holds full diameters, one for each axis, so a flattened dome is just a smaller y.
        Put(*talon::GetPrimitive("sphere"), glm::scale(glm::translate(Matrix4(1.0f), centre), size), c);
    }

    // A window in a wall: `face` 0..3 is +x, -x, +z, -z; `along` runs along that wall.
    void Window(int face, float along, float bottom, float width, float height, const Color& frame = kFrame) {
        const float w = prop_.size.x, d = prop_.size.z;
        const bool side = face < 2;
        // The wall plane is taken from the prop's full size. A builder whose walls stand elsewhere
        // needs a Shape made from an adjusted placement.
        const float out = side ? (face == 0 ? 0.5f * w : -0.5f * w) : (face == 2 ? 0.5f * d : -0.5f * d);
        auto at = [&](float) { return side ? Vector3(out, bottom, along) : Vector3(along, bottom, out); };
        auto size = [&](float thick, float across, float up) { return side ? Vector3(thick, up, across) : Vector3(across, up, thick); };
        // The boxes are centred on the wall plane, so half their thickness shows outside. Frame,
        // glass and bar are 0.12, 0.18 and 0.2 thick and so stand 6, 9 and 10 cm proud, which
        // keeps their faces from lying in one plane and flickering. The frame starts 12 cm lower
        // and is 24 cm larger, leaving an even border.
        Box(at(0) - Vector3(0, 0.12f, 0), size(0.12f, width + 0.24f, height + 0.24f), frame);
        Box(at(0), size(0.18f, width, height), kGlass);
        // A bar across the middle, so a window reads as a window from afar.
        Box(at(0) + Vector3(0, 0.5f * height - 0.04f, 0), size(0.2f, width, 0.08f), frame);
    }
    // A door in the front (+z) wall, `x` across, with a step before it.
    void Door(float x, float width, float height, const Color& c) {
        // Frame and leaf are layered by thickness as in Window. The step is 0.7 deep and centred
        // 0.35 out, so it starts at the wall and lies outside the footprint.
        const float front = 0.5f * prop_.size.z;
        Box({x, 0.0f, front}, {width + 0.2f, height + 0.1f, 0.12f}, kFrame);
        Box({x, 0.0f, front}, {width, height, 0.2f}, c);
        Box({x, 0.0f, front + 0.35f}, {width + 0.6f, 0.18f, 0.7f}, kPlinth);
    }
    // A pitched roof over the whole footprint with its ridge along z, from `eaves` up by
    // `rise`, overhanging by `over`; the gable ends are walls of colour `wall`.
    void GableRoof(float eaves, float rise, float over, const Color& roof, const Color& wall) {
        const float w = prop_.size.x, d = prop_.size.z;
        // The slabs' undersides rest on the walls' tops and run on past them by `over`.
        const float slope = rise / std::max(0.5f * w, 0.01f), half = 0.5f * w + over, slab = 0.18f;
        // With w = 8, rise = 3, eaves = 3 and over = 0.5, the slope is 0.75, `half` is 4.5 and the
        // slanted length is 4.5 * 1.25 = 5.625.
        const float pitch = std::atan(slope), length = half * std::sqrt(1.0f + slope * slope);
        // The slab keeps falling past the wall, so its outer edge is below the eaves: 3 - 0.5 *
        // 0.75 = 2.625 in that example. Its middle lies halfway between this and the ridge at 6,
        // at a height of 4.3125 and x = 2.25.
        const float low = eaves - over * slope;
        // Half the slab's thickness measured vertically. Dividing by the cosine of the pitch is
        // what brings the underside, rather than the slab's mid-plane, onto the wall top.
        const Vector3 lift(0, 0.5f * slab / std::cos(pitch), 0);
        // The +x slab must fall towards +x, which is a negative roll, hence -side. The extra 0.1
        // of length closes the joint at the ridge.
        for (float side : {-1.0f, 1.0f})
            Centred(Vector3(side * 0.5f * half, 0.5f * (low + eaves + rise), 0) + lift, {length + 0.1f, slab, d + 2 * over}, roof,
                    -side * glm::degrees(pitch));
        // The gable ends stand at the walls, not at the edge of the overhang, and fill the height
        // from eaves to ridge.
        for (float z : {-0.5f * d, 0.5f * d}) Standing(PropShapes::Gable(), {0, eaves, z}, {w, rise, 1}, wall);
    }

    uint32_t hash() const { return HashOf(prop_); }
    const Vector3& size() const { return prop_.size; }

private:
    Mesh& out_;
    Matrix4 placed_;
    float base_;
    const PropPlacement& prop_;
};

// Windows along both side walls and the back, and a door with windows beside it in front.
void Windows(Shape& s, int storeys, float storey, uint32_t h) {
    const float w = s.size().x, d = s.size().z;
    // About one window for every 3 m, with at least one on a short wall. A wall 10 m long gets 3,
    // each in the middle of an equal third, at -3.33, 0 and 3.33.
    const int alongSide = std::max(1, static_cast<int>((d - 1.0f) / 3.0f));
    const int alongEnd = std::max(1, static_cast<int>((w - 1.0f) / 3.2f));
    const float width = 0.9f + 0.3f * static_cast<float>(h % 3) / 2.0f, height = 1.25f;
    for (int level = 0; level < storeys; ++level) {
        const float bottom = 0.9f + storey * static_cast<float>(level);
        for (int face = 0; face < 2; ++face)
            for (int i = 0; i < alongSide; ++i)
                s.Window(face, -0.5f * d + (static_cast<float>(i) + 0.5f) * d / static_cast<float>(alongSide), bottom, width, height);
        for (int i = 0; i < alongEnd; ++i) s.Window(3, -0.5f * w + (static_cast<float>(i) + 0.5f) * w / static_cast<float>(alongEnd), bottom, width, height);
        // The front's ground floor is left to the caller, because the door's place there varies;
        // upper floors have no door and get a full row.
        if (level > 0)
            for (int i = 0; i < alongEnd; ++i) s.Window(2, -0.5f * w + (static_cast<float>(i) + 0.5f) * w / static_cast<float>(alongEnd), bottom, width, height);
    }
}

// A house: plinth, walls, windows, a door facing +z, a gabled or hipped roof, maybe a chimney.
// The wall and roof colours, the roof's shape, storeys and chimney come from where it stands.
void House(Mesh& out, const PropPlacement& p, const Color* wallColour = nullptr, const Color* roofColour = nullptr) {
    // Each feature reads the hash from a different bit position. Changing a shift or a divisor
    // alters the look of houses already placed.
    Shape s(out, p);
    const uint32_t h = s.hash();
    const float w = p.size.x, height = p.size.y, d = p.size.z;
    // A null colour means choose by hash. A given one fixes only that colour, so farmhouses still
    // vary in storeys, door, roof shape and chimney.
    const Color wall = wallColour ? *wallColour : Pick(kWalls, h);
    const Color roof = roofColour ? *roofColour : Pick(kRoofs, h >> 4);
    // A second storey needs at least 5.5 m of total height, and then comes for roughly one hash in
    // three.
    const int storeys = (height >= 5.5f && (h >> 8) % 3 == 0) ? 2 : 1;
    // The walls take a share of the height but no more than the storeys need, and the roof gets
    // the rest. At a height of 9, one storey gives min(4.68, 3.3) = 3.3 and two give min(5.94,
    // 6.2) = 5.94.
    const float eaves = std::min(height * (storeys == 2 ? 0.66f : 0.52f), 2.9f * static_cast<float>(storeys) + 0.4f);
    const float rise = height - eaves;
    // The plinth overlaps the wall box and sticks out 10 cm on each side, so it shows as a band
    // round the foot.
    s.Box({0, 0, 0}, {w + 0.2f, 0.45f, d + 0.2f}, kPlinth);
    s.Box({0, 0, 0}, {w, eaves, d}, wall);
    Windows(s, storeys, 2.8f, h >> 12);
    const float doorX = ((h >> 16) % 2 == 0) ? 0.0f : 0.25f * w;
    s.Door(doorX, 1.1f, 2.15f, Pick(kDoors, h >> 18));
    // Puts the single ground-floor window clear of the door: to the right of a central one, to the
    // left when the door is shifted right. The exact comparison works because the central case
    // assigns a literal zero.
    const float besideDoor = doorX == 0.0f ? 0.3f * w : -0.22f * w;
    s.Window(2, besideDoor, 0.9f, 1.1f, 1.25f);
    if ((h >> 20) % 3 == 0) s.Standing(PropShapes::HipRoof(), {0, eaves, 0}, {w + 0.8f, rise, d + 0.8f}, roof);
    else s.GableRoof(eaves, rise, 0.45f, roof, wall);
    // The chimney starts at 0.3 of the roof's rise, under the gable's slope, which is at 0.56
    // there, so no gap shows beneath it. It ends at 1.1 of the rise plus 0.5 m, above the ridge.
    if ((h >> 22) % 3 != 0) s.Box({0.22f * w, eaves + 0.3f * rise, -0.25f * d}, {0.7f, 0.8f * rise + 0.5f, 0.7f}, kBrick);
}

void Barn(Mesh& out, const PropPlacement& p) {
    Shape s(out, p);
    const float w = p.size.x, h = p.size.y, d = p.size.z, eaves = 0.5f * h;
    s.Box({0, 0, 0}, {w, eaves, d}, kBarnRed);
    // Corner posts are centred on the wall corners, so each shows on both of the walls it joins.
    for (float x : {-0.5f * w, 0.5f * w})
        for (float z : {-0.5f * d, 0.5f * d}) s.Box({x, 0, z}, {0.35f, eaves, 0.35f}, kWhite);
    s.GableRoof(eaves, h - eaves, 0.5f, Color(0.32f, 0.3f, 0.3f, 1), kBarnRed);
    // The big door with its white cross, and the loft door above it.
    const float front = 0.5f * d, door = 0.42f * w, doorH = 0.8f * eaves;
    s.Box({0, 0, front}, {door + 0.4f, doorH + 0.2f, 0.14f}, kWhite);
    s.Box({0, 0, front}, {door, doorH, 0.22f}, Color(0.5f, 0.13f, 0.1f, 1));
    // The brace runs corner to corner: a door 4 wide and 3 high needs a length of 5 at about 36.9
    // degrees.
    const float diagonal = std::sqrt(door * door + doorH * doorH), angle = glm::degrees(std::atan2(doorH, door));
    // The braces reach 16 cm out from the wall and the door leaf 11 cm, so the cross lies visibly
    // on top of it.
    s.Centred({0, 0.5f * doorH, front + 0.12f}, {diagonal, 0.22f, 0.08f}, kWhite, angle);
    s.Centred({0, 0.5f * doorH, front + 0.12f}, {diagonal, 0.22f, 0.08f}, kWhite, -angle);
    s.Box({0, eaves + 0.6f, front}, {0.25f * w, 0.22f * (h - eaves), 0.2f}, Color(0.5f, 0.13f, 0.1f, 1));
    for (int face = 0; face < 2; ++face)
        for (float z : {-0.3f * d, 0.0f, 0.3f * d}) s.Window(face, z, 0.55f * eaves, 1.0f, 1.0f, kWhite);
}

void Silo(Mesh& out, const PropPlacement& p) {
    Shape s(out, p);
    // The radius comes from the width alone; the prop's depth is not read, so a silo is round
    // whatever its depth.
    const float r = 0.5f * p.size.x, h = p.size.y, body = 0.85f * h;
    s.Cylinder({0, 0, 0}, r * 1.06f, 0.5f, kConcrete);
    s.Cylinder({0, 0, 0}, r, body, Color(0.7f, 0.72f, 0.74f, 1));
    for (float y : {0.25f, 0.5f, 0.75f}) s.Cylinder({0, y * body, 0}, r * 1.03f, 0.18f, Color(0.5f, 0.52f, 0.55f, 1));
    // The sphere is centred on the body's top, hiding its lower half inside. The visible half is
    // 0.15 h tall and ends exactly at the prop's height.
    s.Sphere({0, body, 0}, {2 * r, 0.3f * h, 2 * r}, Color(0.78f, 0.8f, 0.82f, 1));
    s.Box({0, 0, r}, {0.45f, body, 0.1f}, kDark);  // the ladder
}

void Hangar(Mesh& out, const PropPlacement& p) {
    Shape s(out, p);
    // Only the lowest 35 percent is straight wall; the vault takes over from there. The doors are
    // 0.68 h high and so rise past the walls in front of the vault's end.
    const float w = p.size.x, h = p.size.y, d = p.size.z, walls = 0.35f * h;
    const Color skin(0.66f, 0.68f, 0.7f, 1);
    s.Box({0, 0, 0}, {w, walls, d}, skin);
    s.Standing(PropShapes::Vault(), {0, walls, 0}, {w, 2.0f * (h - walls), d}, Color(0.55f, 0.58f, 0.6f, 1));
    // Doors across most of the front, in panels; a band of windows along the sides.
    const float front = 0.5f * d, door = 0.72f * w, doorH = 0.68f * h;
    s.Box({0, 0, front}, {door + 0.6f, doorH + 0.3f, 0.16f}, kDark);
    // The panels are 0.25 narrower than their share, so the thinner dark box behind shows between
    // them as seams. For w = 20 the door is 14.4 wide, with panels 3.35 wide centred at -5.4,
    // -1.8, 1.8 and 5.4.
    const int panels = 4;
    for (int i = 0; i < panels; ++i) {
        const float x = -0.5f * door + (static_cast<float>(i) + 0.5f) * door / panels;
        s.Box({x, 0, front}, {door / panels - 0.25f, doorH, 0.24f}, Color(0.42f, 0.47f, 0.52f, 1));
    }
    s.Box({0, doorH + 0.5f, front}, {0.35f * w, 1.2f, 0.2f}, kYellow);
    // Window heights are measured down from the top of the straight wall, leaving 0.5 m above the
    // glass, so the walls must be taller than 1.4 m.
    for (int face = 0; face < 2; ++face)
        for (int i = 0; i < 5; ++i) s.Window(face, -0.4f * d + 0.2f * d * static_cast<float>(i), walls - 1.4f, 1.8f, 0.9f, kDark);
}

// Serves both garages and warehouses; the kind changes only the wall colour and the sign's.
void Depot(Mesh& out, const PropPlacement& p) {
    Shape s(out, p);
    const float w = p.size.x, h = p.size.y, d = p.size.z;
    const Color skin = p.kind == "garage" ? Color(0.78f, 0.76f, 0.7f, 1) : Color(0.64f, 0.66f, 0.7f, 1);
    s.Box({0, 0, 0}, {w, h, d}, skin);
    s.Box({0, h - 0.6f, 0}, {w + 0.3f, 0.6f, d + 0.3f}, kDark);  // the parapet round a flat roof
    s.Box({0, 0, 0}, {w + 0.1f, 0.6f, d + 0.1f}, kPlinth);
    // One door for every full 8 m of width and at least one, spread evenly: a width of 20 gives
    // two, at -5 and 5.
    const int doors = std::max(1, static_cast<int>(w / 8.0f));
    // Both the front and the back get the same doors, so the building looks open at either end;
    // the sign is on the front only.
    for (float face : {-1.0f, 1.0f}) {
        const float z = face * 0.5f * d;
        for (int i = 0; i < doors; ++i) {
            const float x = -0.5f * w + (static_cast<float>(i) + 0.5f) * w / static_cast<float>(doors);
            s.Box({x, 0, z}, {4.2f, 4.6f, 0.2f}, kDark);
            s.Box({x, 0, z}, {3.8f, 4.3f, 0.28f}, Color(0.5f, 0.55f, 0.6f, 1));
            for (float y : {1.1f, 2.2f, 3.3f}) s.Box({x, y, z}, {3.8f, 0.08f, 0.32f}, Color(0.4f, 0.44f, 0.5f, 1));
        }
    }
    s.Box({0, h - 2.2f, 0.5f * d}, {0.4f * w, 1.2f, 0.3f}, p.kind == "garage" ? kRed : kYellow);
    for (int face = 0; face < 2; ++face)
        for (int i = 0; i < 3; ++i) s.Window(face, -0.3f * d + 0.3f * d * static_cast<float>(i), 0.55f * h, 1.6f, 1.0f, kDark);
}

void RangerHut(Mesh& out, const PropPlacement& p) {
    Shape s(out, p);
    const float w = p.size.x, h = p.size.y, d = p.size.z, eaves = 0.55f * h;
    s.Box({0, 0, 0}, {w + 0.3f, 0.5f, d + 0.3f}, kPlinth);
    s.Box({0, 0, 0}, {w, eaves, d}, kLog);
    // Thin bands 6 cm proud of the wall stand for the joints between logs, repeated every 0.45 m
    // until the eaves.
    for (float y = 0.45f; y < eaves; y += 0.45f) s.Box({0, y, 0}, {w + 0.12f, 0.08f, d + 0.12f}, Color(0.4f, 0.27f, 0.16f, 1));
    s.GableRoof(eaves, h - eaves, 0.6f, Color(0.22f, 0.36f, 0.25f, 1), kLog);
    s.Door(-0.2f * w, 1.1f, 2.1f, Color(0.35f, 0.22f, 0.12f, 1));
    s.Window(2, 0.22f * w, 0.9f, 1.2f, 1.1f);
    for (int face = 0; face < 2; ++face) s.Window(face, 0.0f, 0.9f, 1.4f, 1.1f);
    s.Window(3, 0.0f, 0.9f, 1.4f, 1.1f);
    // The porch roof on two posts, the sign over it, a stone chimney.
    const float front = 0.5f * d;
    // The half turn is about the wedge's own base centre, so it still covers the 2 m in front of
    // the wall. The porch and its posts lie outside the prop's footprint.
    s.Standing(PropShapes::Wedge(), {0, eaves - 0.6f, front + 1.0f}, {w * 0.8f, 0.5f, 2.0f}, Color(0.22f, 0.36f, 0.25f, 1), 180.0f);
    // The posts end 5 cm above the porch roof's underside, so they join it without a gap.
    for (float x : {-0.38f * w, 0.38f * w}) s.Box({x, 0, front + 1.8f}, {0.25f, eaves - 0.55f, 0.25f}, kLog);
    s.Box({0, eaves - 0.1f, front + 2.05f}, {0.5f * w, 0.5f, 0.1f}, Color(0.85f, 0.75f, 0.45f, 1));
    // The chimney rises from the ground rather than from the roof and sticks out 25 cm behind the
    // back wall, ending 0.6 m above the ridge.
    s.Box({0.3f * w, 0, -0.5f * d + 0.2f}, {0.9f, h + 0.6f, 0.9f}, kStone);
}

void Lookout(Mesh& out, const PropPlacement& p) {
    Shape s(out, p);
    // The tower is square: its depth is taken from the width as well, and the prop's own depth is
    // not read.
    const float w = p.size.x, h = p.size.y, deck = 0.72f * h;
    for (float x : {-0.4f * w, 0.4f * w})
        for (float z : {-0.4f * w, 0.4f * w}) s.Box({x, 0, z}, {0.3f, deck, 0.3f}, kLog);
    for (float y : {0.3f * deck, 0.65f * deck}) {
        s.Box({0, y, 0.4f * w}, {0.8f * w, 0.18f, 0.18f}, kWood);
        s.Box({0, y, -0.4f * w}, {0.8f * w, 0.18f, 0.18f}, kWood);
        s.Box({0.4f * w, y, 0}, {0.18f, 0.18f, 0.8f * w}, kWood);
        s.Box({-0.4f * w, y, 0}, {0.18f, 0.18f, 0.8f * w}, kWood);
    }
    s.Box({0, deck, 0}, {w, 0.3f, w}, kWood);
    s.Box({0, deck + 0.3f, 0}, {0.9f * w, 1.1f, 0.9f * w}, kLog);
    for (float x : {-0.42f * w, 0.42f * w})
        for (float z : {-0.42f * w, 0.42f * w}) s.Box({x, deck + 1.4f, z}, {0.2f, 1.2f, 0.2f}, kLog);
    // The 2.6 is the floor, parapet and posts stacked above the deck (0.3 + 1.1 + 1.2). The roof
    // fills what is left of the height, so h must exceed about 9.3 m: at 12 the deck is at 8.64
    // and the roof 0.76 tall.
    s.Standing(PropShapes::Pyramid(), {0, deck + 2.6f, 0}, {1.15f * w, h - deck - 2.6f, 1.15f * w}, Color(0.22f, 0.36f, 0.25f, 1));
}

void Church(Mesh& out, const PropPlacement& p) {
    Shape s(out, p);
    const float w = p.size.x, h = p.size.y, d = p.size.z;
    // The nave fills the rear 80 percent of the depth, from -0.5 d to 0.3 d, leaving the front for
    // the tower.
    const float naveLength = 0.8f * d, naveZ = -0.1f * d, eaves = 0.32f * h;
    const Color stone(0.86f, 0.84f, 0.78f, 1), slate(0.32f, 0.34f, 0.4f, 1);
    s.Box({0, 0, naveZ}, {w, eaves, naveLength}, stone);
    {
        // GableRoof always centres on its Shape's placement and covers its whole size, so the nave
        // needs a shifted, shortened copy.
        PropPlacement nave = p;  // the roof over the nave alone
        nave.size = {w, h, naveLength};
        // The shift goes through the prop's frame so that it follows the yaw. It leaves the height
        // alone, so roof and walls are shaded from the same base.
        nave.position = Vector3(Placed(p) * talon::Vector4(0, 0, naveZ, 1));
        Shape(out, nave).GableRoof(eaves, 0.22f * h, 0.4f, slate, stone);
    }
    for (int face = 0; face < 2; ++face)
        for (int i = 0; i < 4; ++i) s.Window(face, naveZ - 0.35f * naveLength + 0.7f * naveLength * static_cast<float>(i) / 3.0f, 1.2f, 1.0f, 2.6f, stone);
    // The tower in front with its spire, door and clock.
    const float tower = 0.38f * w, towerZ = 0.5f * d - 0.5f * tower, towerH = 0.65f * h;
    s.Box({0, 0, towerZ}, {tower, towerH, tower}, stone);
    s.Box({0, towerH - 0.4f, towerZ}, {tower + 0.3f, 0.4f, tower + 0.3f}, kPlinth);
    // The spire takes the remaining 0.35 of the height, so its tip is at h.
    s.Standing(PropShapes::Pyramid(), {0, towerH, towerZ}, {tower + 0.2f, h - towerH, tower + 0.2f}, slate);
    s.Box({0, 0, towerZ + 0.5f * tower}, {1.6f, 2.8f, 0.2f}, Color(0.4f, 0.24f, 0.14f, 1));
    s.Box({0, towerH - 2.4f, towerZ + 0.5f * tower}, {1.3f, 1.3f, 0.16f}, kWhite);
}

void Shop(Mesh& out, const PropPlacement& p) {
    Shape s(out, p);
    const uint32_t h = s.hash();
    const float w = p.size.x, height = p.size.y, d = p.size.z;
    s.Box({0, 0, 0}, {w + 0.2f, 0.4f, d + 0.2f}, kPlinth);
    s.Box({0, 0, 0}, {w, height, d}, Pick(kWalls, h));
    // The roof slab is laid on top of the walls, so a shop ends 0.5 m above the prop's height.
    s.Box({0, height, 0}, {w + 0.4f, 0.5f, d + 0.4f}, kDark);
    // Shop windows and a door under a striped awning, a sign over it.
    const float front = 0.5f * d;
    s.Box({-0.22f * w, 0.5f, front}, {0.38f * w, 2.0f, 0.16f}, kGlass);
    s.Box({0.22f * w, 0.5f, front}, {0.3f * w, 2.0f, 0.16f}, kGlass);
    s.Door(0.0f, 1.2f, 2.3f, kGlass);
    const Color stripe = (h >> 3) % 2 == 0 ? Color(0.2f, 0.45f, 0.3f, 1) : Color(0.75f, 0.2f, 0.15f, 1);
    // The awning reaches 1.6 m out from the front and spans 2.7 to 3.3 m in height, between the
    // windows and the sign. These heights are fixed in metres and do not follow the prop's height.
    s.Standing(PropShapes::Wedge(), {0, 2.7f, front + 0.8f}, {w * 0.95f, 0.6f, 1.6f}, stripe, 180.0f);
    s.Box({0, 3.5f, front}, {0.6f * w, 0.9f, 0.2f}, kWhite);
    for (int face = 0; face < 2; ++face) s.Window(face, 0.0f, 3.4f, 1.2f, 1.2f);
    s.Window(3, 0.0f, 3.4f, 1.2f, 1.2f);
}

void BusStop(Mesh& out, const PropPlacement& p) {
    Shape s(out, p);
    const float w = p.size.x, h = p.size.y, d = p.size.z;
    s.Box({0, 0, -0.45f * d}, {w, 0.85f * h, 0.1f}, Color(0.5f, 0.62f, 0.7f, 1));
    for (float x : {-0.5f * w, 0.5f * w}) s.Box({x, 0, 0}, {0.12f, h, d}, kDark);
    s.Box({0, h - 0.15f, 0}, {w + 0.3f, 0.15f, d + 0.3f}, kDark);
    s.Box({0, 0.45f, -0.25f * d}, {0.8f * w, 0.08f, 0.4f}, kWood);
    // The stop's pole stands 0.4 m beyond the shelter's side, outside the footprint and so outside
    // the collision box.
    s.Box({0.5f * w + 0.4f, 0, 0.5f * d}, {0.1f, 2.6f, 0.1f}, kDark);
    s.Box({0.5f * w + 0.4f, 2.3f, 0.5f * d}, {0.55f, 0.55f, 0.06f}, kYellow);
}

void Fence(Mesh& out, const PropPlacement& p) {
    Shape s(out, p);
    const float d = p.size.z, h = p.size.y;
    // Five steps of tone from 0.9 to 1.1 keep a long run of sections from looking uniform.
    const Color wood = kWood * (0.9f + 0.2f * static_cast<float>(s.hash() % 5) / 4.0f);
    // One post per section, at its -z end, so that sections laid end to end do not double their
    // posts. The +z end of the last section has none.
    s.Box({0, 0, -0.5f * d}, {0.16f, h, 0.16f}, wood * 0.8f);
    for (float y : {0.4f * h, 0.75f * h}) s.Box({0, y, 0}, {0.06f, 0.14f, d}, wood);
}

void Rock(Mesh& out, const PropPlacement& p) {
    Shape s(out, p);
    const uint32_t h = s.hash();
    // Seven steps of brightness from 0.85 to 1.15. Separate hash bits then choose the tone, and
    // the bits from the sixth up are handed on to choose the shape.
    const float shade = 0.85f + 0.3f * static_cast<float>(h % 7) / 6.0f;
    const Color tone = (h >> 3) % 3 == 0 ? Color(0.58f, 0.52f, 0.45f, 1) : Color(0.55f, 0.54f, 0.52f, 1);
    s.Standing(PropShapes::Rock(h >> 6), {0, 0, 0}, p.size, tone * shade);
}

void Barrels(Mesh& out, const PropPlacement& p) {
    Shape s(out, p);
    const uint32_t h = s.hash();
    const Color colours[] = {kRed, kBlue, Color(0.25f, 0.5f, 0.25f, 1), Color(0.9f, 0.6f, 0.1f, 1)};
    const float r = 0.16f * (p.size.x + p.size.z), height = p.size.y;
    const Vector3 spots[] = {{-0.25f, 0, -0.22f}, {0.25f, 0, -0.22f}, {0.0f, 0, 0.26f}};
    int k = 0;
    for (const Vector3& spot : spots) {
        const Vector3 at = spot * p.size;
        // Each barrel reads its own hash bits, and adding k spreads the picks further: a hash of
        // zero gives red, blue and green rather than three reds.
        const Color c = Pick(colours, (h >> (4 * k)) + static_cast<uint32_t>(k));
        s.Cylinder(at, r, height, c);
        // The hoops are cylinders 4 percent wider than the barrel, passing right through it so
        // that only their rims show.
        for (float y : {0.2f, 0.75f}) s.Cylinder(at + Vector3(0, y * height, 0), r * 1.04f, 0.07f * height, c * 0.6f);
        s.Cylinder(at + Vector3(0, height, 0), r * 0.85f, 0.02f, kDark);
        ++k;
    }
}

void Container(Mesh& out, const PropPlacement& p) {
    Shape s(out, p);
    const Color colours[] = {kBlue, Color(0.7f, 0.2f, 0.15f, 1), Color(0.25f, 0.45f, 0.3f, 1), Color(0.85f, 0.5f, 0.15f, 1)};
    const Color c = Pick(colours, s.hash());
    const float w = p.size.x, h = p.size.y, d = p.size.z;
    s.Box({0, 0, 0}, {w, h, d}, c);
    // Ribs down the long sides, a frame round each end, the door bars.
    const int ribs = std::max(2, static_cast<int>(d / 0.8f));
    for (int i = 0; i < ribs; ++i) {
        const float z = -0.5f * d + (static_cast<float>(i) + 0.5f) * d / static_cast<float>(ribs);
        // Each rib is one box through the whole width, showing 3 cm on either side. It stops 0.1
        // short of the top and bottom, so the roof stays flat.
        s.Box({0, 0.1f, z}, {w + 0.06f, h - 0.2f, 0.12f}, c * 0.8f);
    }
    for (float z : {-0.5f * d, 0.5f * d}) {
        s.Box({0, 0, z}, {w + 0.08f, 0.18f, 0.2f}, c * 0.6f);
        s.Box({0, h - 0.18f, z}, {w + 0.08f, 0.18f, 0.2f}, c * 0.6f);
    }
    for (float x : {-0.15f * w, 0.15f * w}) s.Box({x, 0.2f, 0.5f * d}, {0.06f, h - 0.4f, 0.1f}, kMetal);
}

void Tyres(Mesh& out, const PropPlacement& p) {
    Shape s(out, p);
    // Three tyres share the height. Each is drawn 5 percent thinner than its share, so the stack
    // shows gaps: at 0.9 m they sit every 0.3 and are 0.285 thick.
    const float r = 0.24f * std::min(p.size.x, p.size.z), tyre = p.size.y / 3.0f;
    for (float x : {-0.25f, 0.25f})
        for (float z : {-0.25f, 0.25f})
            for (int level = 0; level < 3; ++level) {
                const Vector3 at{x * p.size.x, tyre * static_cast<float>(level), z * p.size.z};
                s.Cylinder(at, r, tyre * 0.95f, Color(0.13f, 0.13f, 0.14f, 1));
                s.Cylinder(at + Vector3(0, tyre * 0.95f, 0), r * 0.55f, 0.01f, Color(0.05f, 0.05f, 0.05f, 1));
            }
}

void Sign(Mesh& out, const PropPlacement& p, bool billboard) {
    Shape s(out, p);
    const float w = p.size.x, h = p.size.y;
    // The board hangs from the top of the prop's height; the posts run on up behind it.
    const float board = billboard ? 0.5f * h : 0.45f * h, bottom = h - board;
    for (float x : {-0.35f * w, 0.35f * w}) s.Box({x, 0, 0}, {billboard ? 0.3f : 0.12f, h - 0.1f, billboard ? 0.3f : 0.12f}, kDark);
    s.Box({0, bottom, 0.1f}, {w, board, 0.12f}, kWhite);
    if (billboard) {
        // A poster in three bands, its colours from where it stands.
        const Color bands[] = {{0.85f, 0.3f, 0.15f, 1}, {0.2f, 0.45f, 0.8f, 1}, {0.95f, 0.8f, 0.2f, 1}, {0.25f, 0.6f, 0.3f, 1}};
        const uint32_t h2 = s.hash();
        // Bands are 0.26 of the board high and set 0.28 apart, starting at 0.1, so white shows
        // between them. They end 4 cm in front of the board.
        for (int i = 0; i < 3; ++i)
            s.Box({0, bottom + 0.1f * board + 0.28f * board * static_cast<float>(i), 0.17f}, {0.94f * w, 0.26f * board, 0.06f},
                  Pick(bands, (h2 >> (3 * i)) + static_cast<uint32_t>(i)));
    } else {
        s.Box({0, bottom + 0.06f, 0.17f}, {0.9f * w, board - 0.12f, 0.06f}, Color(0.12f, 0.42f, 0.22f, 1));
    }
}

void Lamp(Mesh& out, const PropPlacement& p) {
    Shape s(out, p);
    // Only the height comes from the placement; thicknesses and the arm's reach along +z are fixed
    // in metres.
    const float h = p.size.y;
    s.Cylinder({0, 0, 0}, 0.16f, 0.4f, kDark);
    s.Cylinder({0, 0, 0}, 0.08f, h, kDark);
    s.Box({0, h - 0.1f, 0.5f}, {0.08f, 0.08f, 1.1f}, kDark);
    s.Box({0, h - 0.35f, 1.0f}, {0.35f, 0.25f, 0.5f}, kDark);
    // The bright box starts 5 cm below the head and is smaller in plan, so it shows from
    // underneath as the light.
    s.Box({0, h - 0.4f, 1.0f}, {0.28f, 0.06f, 0.42f}, Color(1.0f, 0.95f, 0.7f, 1));
}

void Hay(Mesh& out, const PropPlacement& p) {
    Shape s(out, p);
    const float r = 0.5f * p.size.y;
    s.Lying({0, r, 0}, r, p.size.x, kHay);
    // A narrower, darker roll 1 cm longer at each end shows as a disc on the bale's end faces.
    s.Lying({0, r, 0}, r * 0.6f, p.size.x + 0.02f, kHay * 0.85f);
}

void Tent(Mesh& out, const PropPlacement& p) {
    Shape s(out, p);
    const Color canvas(0.3f, 0.45f, 0.28f, 1);
    // With eaves and overhang both zero, the roof slabs reach down to the ground and form the
    // whole tent.
    s.GableRoof(0.0f, p.size.y, 0.0f, canvas, canvas * 0.8f);
}

void Well(Mesh& out, const PropPlacement& p) {
    Shape s(out, p);
    const float r = 0.5f * p.size.x;
    if (p.kind == "fountain") {
        s.Cylinder({0, 0, 0}, r, 0.6f, kStone);
        // The basin is a solid cylinder, so the water is a narrower one standing 2 cm higher. The
        // well's dark opening below uses the same means.
        s.Cylinder({0, 0, 0}, r * 0.88f, 0.62f, Color(0.3f, 0.5f, 0.65f, 1));
        s.Cylinder({0, 0, 0}, 0.3f, p.size.y, kStone);
        s.Cylinder({0, p.size.y, 0}, 0.8f, 0.2f, kStone);
        return;
    }
    // Apart from the radius, a well is built to fixed heights, ending at 2.8 m whatever the prop's
    // height.
    s.Cylinder({0, 0, 0}, r, 0.8f, kStone);
    s.Cylinder({0, 0, 0}, r * 0.75f, 0.82f, kDark);
    for (float x : {-0.85f * r, 0.85f * r}) s.Box({x, 0.8f, 0}, {0.12f, 1.3f, 0.12f}, kWood);
    s.Box({0, 2.0f, 0}, {1.8f * r, 0.08f, 0.1f}, kWood);
    s.Standing(PropShapes::Pyramid(), {0, 2.1f, 0}, {2.3f * r, 0.7f, 2.3f * r}, kRoof);
}

void FuelPump(Mesh& out, const PropPlacement& p) {
    Shape s(out, p);
    const float w = p.size.x, h = p.size.y, d = p.size.z;
    s.Box({0, 0, 0}, {1.6f * w, 0.2f, 1.6f * d}, kConcrete);
    s.Box({0, 0.2f, 0}, {w, 0.8f * h, 0.7f * d}, kRed);
    // Fills from the red body up to exactly h, which must be over 1 m for this to have any
    // thickness. At h = 2 the body spans 0.2 to 1.8 and the top 1.8 to 2.
    s.Box({0, 0.2f + 0.8f * h, 0}, {w, 0.2f * h - 0.2f, 0.7f * d}, kWhite);
    s.Box({0, 0.55f * h, 0.36f * d}, {0.5f * w, 0.25f * h, 0.04f}, kDark);
    s.Box({0.5f * w + 0.05f, 0.3f * h, 0}, {0.08f, 0.4f * h, 0.08f}, kDark);
}

void Lighthouse(Mesh& out, const PropPlacement& p) {
    Shape s(out, p);
    const float r = 0.5f * p.size.x, h = p.size.y, body = 0.78f * h;
    s.Cylinder({0, 0, 0}, r * 1.15f, 0.8f, kStone);
    s.Cylinder({0, 0, 0}, r, body, kWhite);
    for (float y : {0.2f, 0.5f}) s.Cylinder({0, y * body, 0}, r * 1.02f, 0.14f * body, kRed);
    s.Cylinder({0, body, 0}, r * 1.15f, 0.3f, kDark);
    s.Cylinder({0, body + 0.3f, 0}, r * 0.6f, 0.1f * h, Color(1.0f, 0.92f, 0.6f, 1));
    // The cone takes whatever height is left so that its tip is at h, which must exceed 2.5 m. At
    // h = 20 the body ends at 15.6, the lantern at 17.9 and the cone is 2.1 tall.
    s.Cone({0, body + 0.3f + 0.1f * h, 0}, r * 0.75f, h - body - 0.3f - 0.1f * h, kRed);
}

void Tower(Mesh& out, const PropPlacement& p) {
    Shape s(out, p);
    const float r = 0.5f * p.size.x, h = p.size.y, body = 0.72f * h;
    s.Cylinder({0, 0, 0}, r * 0.55f, body, kConcrete);
    s.Cylinder({0, body, 0}, r, 0.3f, kWhite);
    s.Cylinder({0, body + 0.3f, 0}, r * 0.95f, 0.2f * h - 0.3f, kGlass);
    // The stack adds up to the full height: 0.72 for the shaft, 0.2 for the platform and glass
    // together, 0.08 for the roof.
    s.Cylinder({0, body + 0.2f * h, 0}, r * 1.05f, 0.08f * h, kWhite);
    s.Box({0, 0, r * 0.55f}, {1.1f, 2.2f, 0.2f}, kDark);
}

}  // namespace

// Only appends, so calls for many props can build one mesh. The tests are exact and
// case-sensitive, and a kind that matches none becomes a stone box of the prop's size instead of
// failing.
void PropModels::AppendModel(Mesh& out, const PropPlacement& p) {
    // In the part lists below, overlapping pieces show by rising higher. The helipad's ring is 1
    // times the prop's height, the disc inside it 1.2 and the H 1.6.
    const std::string& k = p.kind;
    if (k == "house") House(out, p);
    else if (k == "farmhouse") House(out, p, &kWalls[0], &kRoofs[0]);
    else if (k == "ranger_hut") RangerHut(out, p);
    else if (k == "shop") Shop(out, p);
    else if (k == "bus_stop") BusStop(out, p);
    else if (k == "barn") Barn(out, p);
    else if (k == "hangar") Hangar(out, p);
    else if (k == "garage" || k == "warehouse") Depot(out, p);
    else if (k == "church") Church(out, p);
    else if (k == "silo") Silo(out, p);
    else if (k == "lighthouse") Lighthouse(out, p);
    else if (k == "lookout") Lookout(out, p);
    else if (k == "tower") Tower(out, p);
    else if (k == "windmill")  // the sails turn on their own object
        AppendParts(out, p, {{"cylinder", {0, 0, 0}, {0.6f, 0.8f, 0.6f}, kWall}, {"cone", {0, 0.8f, 0}, {0.7f, 0.15f, 0.7f}, kRoof}});
    else if (k == "crane")
        AppendParts(out, p, {{"box", {0, 0, 0}, {0.4f, 1, 0.4f}, kYellow}, {"box", {0, 0.95f, 1.5f}, {0.3f, 0.05f, 4.0f}, kYellow}});
    else if (k == "helipad")
        // A pale disc with a yellow ring and a white H.
        AppendParts(out, p, {{"cylinder", {0, 0, 0}, {1, 1, 1}, kYellow}, {"cylinder", {0, 0, 0}, {0.9f, 1.2f, 0.9f}, Color(0.75f, 0.75f, 0.72f, 1)},
                             {"box", {-0.18f, 0, 0}, {0.07f, 1.6f, 0.5f}, kWhite}, {"box", {0.18f, 0, 0}, {0.07f, 1.6f, 0.5f}, kWhite},
                             {"box", {0, 0, 0}, {0.36f, 1.6f, 0.07f}, kWhite}});
    else if (k == "traffic_light")
        AppendParts(out, p, {{"cylinder", {0, 0, 0}, {1, 0.8f, 1}, kDark}, {"box", {0, 0.75f, 0}, {2.0f, 0.25f, 1.6f}, kDark},
                             {"sphere", {0, 0.9f, 0.9f}, {0.9f, 0.06f, 0.3f}, kRed}});
    else if (k == "lamp") Lamp(out, p);
    else if (k == "billboard" || k == "sign") Sign(out, p, k == "billboard");
    else if (k == "ramp" || k == "kicker") AppendParts(out, p, {{"wedge", {0, 0, 0}, {1, 1, 1}, kWood}});
    else if (k == "halfpipe")
        AppendParts(out, p, {{"wedge", {0, 0, 0.3f}, {1, 1, 0.4f}, kWood}, {"box", {0, 0, 0}, {1, 0.05f, 0.2f}, kWood}});
    else if (k == "container") Container(out, p);
    else if (k == "tyres") Tyres(out, p);
    else if (k == "barrels") Barrels(out, p);
    else if (k == "hay") Hay(out, p);
    else if (k == "fuel_pump") FuelPump(out, p);
    else if (k == "tent") Tent(out, p);
    else if (k == "fountain" || k == "well") Well(out, p);
    else if (k == "stand") AppendParts(out, p, {{"wedge", {0, 0, 0}, {1, 1, 1}, kMetal}});
    else if (k == "water_wheel")  // the trestles; the wheel turns on its own object
        AppendParts(out, p, {{"box", {-0.62f, 0, 0}, {0.2f, 0.55f, 0.08f}, kWood}, {"box", {0.62f, 0, 0}, {0.2f, 0.55f, 0.08f}, kWood}});
    else if (k == "wreck")
        AppendParts(out, p, {{"box", {0, 0.15f, 0}, {1, 0.5f, 1}, Color(0.45f, 0.35f, 0.3f, 1)}, {"box", {0, 0.65f, -0.1f}, {0.9f, 0.35f, 0.5f}, kDark}});
    else if (k == "flag" || k == "windsock")  // the pole; the cloth swings on its own object
        AppendParts(out, p, {{"cylinder", {0, 0, 0}, {1, 1, 1}, kWhite}});
    else if (k == "fence") Fence(out, p);
    else if (k == "rock") Rock(out, p);
    else if (k == "pier") AppendParts(out, p, {{"box", {0, 0, 0}, {1, 1, 1}, kWood}});
    else if (k == "bridge") {
        // `position` is the middle of the deck's top.
        AppendParts(out, p, {{"box", {0, -1, 0}, {1, 1, 1}, Color(0.6f, 0.58f, 0.55f, 1)},
                             {"box", {-0.48f, 0, 0}, {0.05f, 0.9f, 1}, kStone}, {"box", {0.48f, 0, 0}, {0.05f, 0.9f, 1}, kStone}});
    } else
        AppendParts(out, p, {{"box", {0, 0, 0}, {1, 1, 1}, kStone}});
}

// This list must match the branches of MovingPartPivot and AppendMovingPart; a kind missing from
// one would lose its part or misplace it.
bool PropModels::HasMovingPart(const PropPlacement& p) {
    return p.kind == "windmill" || p.kind == "water_wheel" || p.kind == "flag" || p.kind == "windsock";
}

// World position of the axis. The windmill's hub is set ahead of the tower, whose radius is 0.3 of
// the depth, so the sails clear the wall. Cloth is centred at 0.875 of the pole's height. Kinds
// without a moving part get the prop's own position.
talon::Vector3 PropModels::MovingPartPivot(const PropPlacement& p) {
    Vector3 local{0.0f};
    if (p.kind == "windmill") local = {0, 0.75f * p.size.y, 0.35f * p.size.z + 0.3f};
    else if (p.kind == "water_wheel") local = {0, 0.5f * p.size.y, 0};
    else if (p.kind == "flag" || p.kind == "windsock") local = {0, 0.875f * p.size.y, 0};
    return Vector3(Placed(p) * talon::Vector4(local, 1.0f));
}

// The result is in degrees, like the placement's yaw. Windmill sails already turn about the prop's
// z, and cloth streams along it, so both keep the yaw as it is.
float PropModels::MovingPartYaw(const PropPlacement& p) {
    // A water wheel turns about its own z, which must lie along the axle (the prop's x).
    return p.kind == "water_wheel" ? p.yaw + 90.0f : p.yaw;
}

// Position and yaw are not applied here: the geometry is centred on the turning axis, with z along
// it, and only sizes are read from the placement. Applying Placed as well would move the part
// twice.
void PropModels::AppendMovingPart(Mesh& out, const PropPlacement& p) {
    const Matrix4 id(1.0f);
    auto box = [&](Vector3 centre, float zDegrees, Vector3 size, Color c) {
        Matrix4 m = glm::rotate(glm::translate(id, centre), glm::radians(zDegrees), Vector3(0, 0, 1));
        AppendPart(out, *talon::GetPrimitive("box"), glm::scale(m, size), c);
    };
    // A cylinder whose axis runs along z (the turning axis).
    auto drum = [&](float radius, float length, Color c) {
        // Tips the cylinder's own y axis onto z; the scale that follows still treats y as its
        // length.
        Matrix4 m = glm::rotate(id, glm::radians(90.0f), Vector3(1, 0, 0));
        AppendPart(out, *talon::GetPrimitive("cylinder"), glm::scale(m, Vector3(2 * radius, 0.5f * length, 2 * radius)), c);
    };
    if (p.kind == "windmill") {
        // Each board runs right through the hub, so two crossed boards make four sails. A width of
        // 4 gives a reach of 5.4 and boards 10.8 long and 1.2 wide.
        const float reach = 1.35f * p.size.x, width = 0.3f * p.size.x;
        box({0, 0, 0}, 45.0f, {2 * reach, width, 0.25f}, kWhite);
        box({0, 0, 0}, -45.0f, {2 * reach, width, 0.25f}, kWhite);
        drum(0.5f, 0.8f, kWood);
    } else if (p.kind == "water_wheel") {
        // The wheel's breadth is the prop's width but is laid along z here, because MovingPartYaw
        // turns that axis onto the prop's x.
        const float radius = 0.5f * p.size.y, breadth = p.size.x;
        for (int k = 0; k < 8; ++k) {
            const float a = glm::radians(45.0f * static_cast<float>(k));
            // Eight spokes, each 0.9 of the radius long and centred at 0.55 of it, reach from 0.1
            // of the radius, inside the drum, out to the rim.
            box({std::cos(a) * radius * 0.55f, std::sin(a) * radius * 0.55f, 0}, 45.0f * static_cast<float>(k), {radius * 0.9f, 0.18f, breadth}, kWood);
        }
        drum(radius * 0.3f, breadth * 1.1f, kDark);
    } else if (p.kind == "flag" || p.kind == "windsock") {
        const Color cloth = p.kind == "flag" ? kRed : Color(1, 0.5f, 0.1f, 1);
        // Centred at half its own length, so the cloth starts at the pole's axis and streams
        // towards +z: a prop depth of 0.1 gives 0.8 m.
        box({0, 0, 4.0f * p.size.z}, 0.0f, {0.5f * p.size.x, 0.15f * p.size.y, 8.0f * p.size.z}, cloth);
    }
}

namespace {

// The unit box stands on its base, with y from 0 to 1, so the matrix's origin is the middle of the
// underside. That matches how AppendParts places its parts.
void AppendBox(CollisionSoup& out, const Matrix4& m) {
    static const Vector3 corners[8] = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f},
                                       {-0.5f, 1, -0.5f}, {0.5f, 1, -0.5f}, {0.5f, 1, 0.5f}, {-0.5f, 1, 0.5f}};
    // Two triangles for each face, all wound the same way: the cross product of the first two
    // edges points into the box. A new face must keep to this order.
    static const int faces[36] = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7};
    const int base = static_cast<int>(out.vertices.size());
    for (const Vector3& c : corners) out.vertices.push_back(Vector3(m * talon::Vector4(c, 1.0f)));
    for (int f : faces) out.triangles.push_back(base + f);
}

void AppendWedge(CollisionSoup& out, const Matrix4& m) {
    // Uses the same wedge mesh that is drawn, so a ramp's driving surface and its collision
    // surface coincide.
    const Mesh& w = Wedge();
    const int base = static_cast<int>(out.vertices.size());
    for (const Vector3& v : w.vertices) out.vertices.push_back(Vector3(m * talon::Vector4(v, 1.0f)));
    for (uint32_t t : w.triangles) out.triangles.push_back(base + static_cast<int>(t));
}

// Takes the same fractions as a part list, so values can be copied from AppendModel. The offset is
// multiplied by the size before the scale applies, and so is not scaled twice.
Matrix4 Sized(const PropPlacement& p, Vector3 centre, Vector3 scale) {
    return glm::scale(glm::translate(Placed(p), centre * p.size), scale * p.size);
}

}  // namespace

// Covers the static prop only, with shapes that are coarser than the drawn ones. Kinds not named
// here get a box of the full size, even where the model differs: a crane's arm reaches far outside
// its box.
void PropModels::AppendCollision(CollisionSoup& out, const PropPlacement& p) {
    const std::string& k = p.kind;
    if (k == "ramp" || k == "kicker" || k == "stand") AppendWedge(out, Sized(p, {0, 0, 0}, {1, 1, 1}));
    else if (k == "halfpipe") AppendWedge(out, Sized(p, {0, 0, 0.3f}, {1, 1, 0.4f}));
    else if (k == "bridge") {
        // The deck box hangs below the placement's height, so its top is level with the position.
        // Deck and parapets repeat the fractions used for drawing and must change with them.
        AppendBox(out, Sized(p, {0, -1, 0}, {1, 1, 1}));
        AppendBox(out, Sized(p, {-0.48f, 0, 0}, {0.05f, 0.9f, 1}));
        AppendBox(out, Sized(p, {0.48f, 0, 0}, {0.05f, 0.9f, 1}));
    } else if (k == "flag" || k == "windsock" || k == "lamp" || k == "traffic_light")
        AppendBox(out, glm::scale(glm::translate(Placed(p), Vector3(0)), Vector3(0.3f, p.size.y, 0.3f)));
    else if (k == "billboard" || k == "sign") {
        // Only the two legs collide, set at the drawn posts' offsets and reaching 0.6 of the
        // height, so the space between them stays open.
        AppendBox(out, Sized(p, {-0.35f, 0, 0}, {0.06f, 0.6f, 1}));
        AppendBox(out, Sized(p, {0.35f, 0, 0}, {0.06f, 0.6f, 1}));
    } else if (k == "rock") AppendBox(out, Sized(p, {0, 0.05f, 0}, {0.75f, 0.8f, 0.75f}));
    else if (k == "helipad") AppendBox(out, Sized(p, {0, 0, 0}, {0.7f, 1, 0.7f}));
    else AppendBox(out, Sized(p, {0, 0, 0}, {1, 1, 1}));
}

void PropModels::AppendTrunk(CollisionSoup& out, const TreeInstance& tree) {
    // Scale 1 gives a post 0.45 m square and 4 m tall; scale 2 gives 0.9 and 8.
    const float w = 0.45f * tree.scale;
    // Sunk by a fixed 0.5 m so that the foot stays in the ground on a slope, leaving the top at
    // 3.5 m for scale 1. The box is aligned with the world axes.
    AppendBox(out, glm::scale(glm::translate(Matrix4(1.0f), tree.position - Vector3(0, 0.5f, 0)), Vector3(w, 4.0f * tree.scale, w)));
}
