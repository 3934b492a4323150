/*
 * Converts rotations, colours and curves to and from JSON, and turns objects into paths and back.
 * The readers parse into local values and assign the field only at the end, so a refused value
 * changes nothing. A refusal goes through FieldProblem to the innermost open FieldReadScope; the
 * scopes form a chain through outer_.
 */
#include "engine/core/FieldCodec.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Rotation.h"

namespace talon {

namespace {
// Head of the scope chain, returned by reference so that scopes can replace it. It is null when no
// scope is open, and problems are then dropped.
FieldReadScope*& innermostScope() {
    static FieldReadScope* scope = nullptr;
    return scope;
}
}  // namespace

// outer_ takes the old head before the body replaces it. The destructor puts it back, so scopes
// must end in the reverse order of their creation.
FieldReadScope::FieldReadScope() : outer_(innermostScope()) { innermostScope() = this; }
FieldReadScope::~FieldReadScope() { innermostScope() = outer_; }

void FieldProblem(const std::string& wanted) {
    if (FieldReadScope* scope = innermostScope()) scope->Report(wanted);
}

std::string JsonKindName(const Json& json) {
    switch (json.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "a list";
        case Json::value_t::string: return "a text";
        case Json::value_t::boolean: return "true or false";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "the number " + json.dump();
        default: return "something else";
    }
}

// Three numbers are written, which Read takes back through its Euler branch.
Json FieldCodec<Quaternion>::Write(const Quaternion& q) { return FieldCodec<Vector3>::Write(EulerAngles(q)); }

void FieldCodec<Quaternion>::Read(const Json& json, Quaternion& q, LoadContext*) {
    const char* wanted = "Euler degrees [x, y, z] or a quaternion [x, y, z, w]";
    if (!json.is_array()) return FieldProblem(wanted);
    float v[4] = {0, 0, 0, 0};
    // Only exactly four numbers mean a quaternion. Otherwise up to three are used as angles and
    // missing ones are 0: [90] reads as (90, 0, 0), and a list of five uses its first three.
    const size_t count = json.size() == 4 ? 4 : std::min<size_t>(json.size(), 3);
    for (size_t i = 0; i < count; ++i)
        if (!ReadContentNumber(json[i], v[i])) return FieldProblem(wanted);
    if (json.size() == 4) {
        // The constructor takes w first while the JSON has it last, so [0, 0, 0, 1] is the
        // identity.
        const Quaternion read(v[3], v[0], v[1], v[2]);
        // A length near zero gives no direction to normalize; dividing by it would produce NaN or
        // huge values.
        if (glm::length(read) < 1e-6f) return FieldProblem("a quaternion of non-zero length");
        q = glm::normalize(read);
    } else {
        q = Euler(Vector3(v[0], v[1], v[2]));
    }
}

Json FieldCodec<Color>::Write(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }

void FieldCodec<Color>::Read(const Json& json, Color& c, LoadContext*) {
    const char* wanted = "a colour [r, g, b(, a)] or \"#rrggbb(aa)\"";
    if (json.is_array() && json.size() >= 3) {
        // Alpha starts at 1, not at the field's old value, so [1, 0, 0] is opaque red whatever was
        // there before.
        float v[4] = {c.r, c.g, c.b, 1.0f};
        for (size_t i = 0; i < 4 && i < json.size(); ++i)
            if (!ReadContentNumber(json[i], v[i])) return FieldProblem(wanted);
        c = Color(v[0], v[1], v[2], v[3]);
    } else if (json.is_string()) {
        const std::string text = json.get<std::string>();
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return FieldProblem(wanted);
        unsigned values[4] = {0, 0, 0, 255};
        // One pass for each pair of hex digits. "#ff8000" makes three: ff is 15 * 16 + 15 = 255,
        // 80 is 128 and 00 is 0, giving about (1, 0.502, 0). Alpha keeps its 255 and becomes 1.
        for (size_t i = 0; i < (text.size() - 1) / 2; ++i) {
            unsigned byte = 0;
            for (size_t k = 0; k < 2; ++k) {
                char ch = text[1 + 2 * i + k];
                int digit = (ch >= '0' && ch <= '9') ? ch - '0' : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10
                          : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10 : -1;
                if (digit < 0) return FieldProblem(wanted);
                byte = byte * 16 + static_cast<unsigned>(digit);
            }
            values[i] = byte;
        }
        c = Color(values[0] / 255.0f, values[1] / 255.0f, values[2] / 255.0f, values[3] / 255.0f);
    } else {
        FieldProblem(wanted);
    }
}

Json FieldCodec<AnimationCurve>::Write(const AnimationCurve& curve) {
    Json out = Json::array();
    for (const Keyframe& k : curve.keys) out.push_back(Json::array({k.time, k.value, k.inTangent, k.outTangent}));
    return out;
}

void FieldCodec<AnimationCurve>::Read(const Json& json, AnimationCurve& curve, LoadContext*) {
    const char* wanted = "a list of keys [time, value(, inTangent, outTangent)]";
    if (!json.is_array()) return FieldProblem(wanted);
    std::vector<Keyframe> keys;
    for (const Json& k : json) {
        float v[4] = {0, 0, 0, 0};
        if (!k.is_array() || k.size() < 2 || k.size() > 4) return FieldProblem(wanted);
        for (size_t i = 0; i < k.size(); ++i)
            if (!ReadContentNumber(k[i], v[i])) return FieldProblem(wanted);
        // A key of two numbers keeps the tangents that the Keyframe constructor sets.
        Keyframe key(v[0], v[1]);
        if (k.size() == 4) {
            key.inTangent = v[2];
            key.outTangent = v[3];
        }
        keys.push_back(key);
    }
    // Keys may be listed in any order in the data; the curve receives them by rising time.
    std::sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    curve.keys = std::move(keys);
}

GameObject* ResolvePathNow(std::string_view path) {
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    GameObject* root = nullptr;
    for (GameObject* candidate : Engine::Get().scene().roots())
        if (candidate->name() == rootName && (!root || (candidate->activeInHierarchy() && !root->activeInHierarchy())))
            root = candidate;
    if (!root || slash == std::string_view::npos) return root;
    // For "Island/Dock/Crane" the root is "Island" and its transform looks up "Dock/Crane".
    Transform* t = root->transform()->Find(path.substr(slash + 1));
    return t ? t->gameObject() : nullptr;
}

std::string PathOf(const GameObject* object) {
    std::string path = object->name();
    // Climbs to the root, putting each parent's name in front. Siblings of the same name get the
    // same path.
    for (Transform* t = object->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name() + "/" + path;
    return path;
}

}  // namespace talon
