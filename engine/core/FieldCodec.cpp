#include "engine/core/FieldCodec.h"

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
