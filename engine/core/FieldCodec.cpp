#include "engine/core/FieldCodec.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Rotation.h"

namespace talon {

Json FieldCodec<Quaternion>::Write(const Quaternion& q) { return FieldCodec<Vector3>::Write(EulerAngles(q)); }

void FieldCodec<Quaternion>::Read(const Json& json, Quaternion& q, LoadContext*) {
    if (!json.is_array()) return;
    if (json.size() == 4) {
        Vector4 v(0.0f);
        FieldCodec<Vector4>::Read(json, v, nullptr);
        q = glm::normalize(Quaternion(v.w, v.x, v.y, v.z));
    } else {
        Vector3 e(0.0f);
        FieldCodec<Vector3>::Read(json, e, nullptr);
        q = Euler(e);
    }
}

Json FieldCodec<Color>::Write(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }

void FieldCodec<Color>::Read(const Json& json, Color& c, LoadContext*) {
    if (json.is_array() && json.size() >= 3) {
        float v[4] = {c.r, c.g, c.b, 1.0f};
        for (size_t i = 0; i < 4 && i < json.size(); ++i)
            if (json[i].is_number()) v[i] = json[i].get<float>();
        c = Color(v[0], v[1], v[2], v[3]);
    } else if (json.is_string()) {
        const std::string text = json.get<std::string>();
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return;
        unsigned values[4] = {0, 0, 0, 255};
        for (size_t i = 0; i < (text.size() - 1) / 2; ++i) {
            unsigned byte = 0;
            for (size_t k = 0; k < 2; ++k) {
                char ch = text[1 + 2 * i + k];
                int digit = (ch >= '0' && ch <= '9') ? ch - '0' : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10
                          : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10 : -1;
                if (digit < 0) return;
                byte = byte * 16 + static_cast<unsigned>(digit);
            }
            values[i] = byte;
        }
        c = Color(values[0] / 255.0f, values[1] / 255.0f, values[2] / 255.0f, values[3] / 255.0f);
    }
}

Json FieldCodec<AnimationCurve>::Write(const AnimationCurve& curve) {
    Json out = Json::array();
    for (const Keyframe& k : curve.keys) out.push_back(Json::array({k.time, k.value, k.inTangent, k.outTangent}));
    return out;
}

void FieldCodec<AnimationCurve>::Read(const Json& json, AnimationCurve& curve, LoadContext*) {
    if (!json.is_array()) return;
    std::vector<Keyframe> keys;
    for (const Json& k : json) {
        if (!k.is_array() || k.size() < 2 || !k[0].is_number() || !k[1].is_number()) continue;
        Keyframe key(k[0].get<float>(), k[1].get<float>());
        if (k.size() >= 4 && k[2].is_number() && k[3].is_number()) {
            key.inTangent = k[2].get<float>();
            key.outTangent = k[3].get<float>();
        }
        keys.push_back(key);
    }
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
    Transform* t = root->transform()->Find(path.substr(slash + 1));
    return t ? t->gameObject() : nullptr;
}

std::string PathOf(const GameObject* object) {
    std::string path = object->name();
    for (Transform* t = object->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name() + "/" + path;
    return path;
}

}  // namespace talon
