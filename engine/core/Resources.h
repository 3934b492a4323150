// Named resources under assets/resources: prefabs (JSON object trees) instantiated by name,
// and typed resources (skins, textures, clips) through loaders that modules register.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/core/FieldCodec.h"
#include "engine/math/Vector.h"

namespace talon {

class GameObject;
class Transform;

class Resources {
public:
    // The assets folder (holding scenes/ and resources/).
    static void SetAssetsRoot(const std::filesystem::path& root);
    static const std::filesystem::path& AssetsRoot();
    // Safe resource names only: relative, no "..", letters, digits and " _-./".
    static bool IsSafeName(const std::string& name);
    static std::filesystem::path PathOf(const std::string& name, const std::string& extension = ".json");

    // The parsed JSON of a resource, cached; nullptr when absent or invalid (logged once).
    static std::shared_ptr<const Json> LoadJson(const std::string& name);
    static bool Exists(const std::string& name);

    // Creates the prefab `name`; its creation hooks have run when this returns. A non-empty
    // `newName` is given to the root before any hook runs. nullptr when there is no such prefab.
    static GameObject* Instantiate(const std::string& name, const Vector3& position, const Quaternion& rotation,
                                   const std::string& newName = "", Transform* parent = nullptr);
    static GameObject* Instantiate(const std::string& name, Transform* parent = nullptr);

    template <class T>
    static void RegisterLoader(std::function<std::shared_ptr<T>(const std::string& name)> loader) {
        loaders()[typeid(T)] = [loader](const std::string& n) { return std::static_pointer_cast<void>(loader(n)); };
    }
    template <class T>
    static std::shared_ptr<T> Load(const std::string& name) {
        return std::static_pointer_cast<T>(loadTyped(typeid(T), name));
    }
    static void ClearCache();

private:
    using AnyLoader = std::function<std::shared_ptr<void>(const std::string&)>;
    static std::unordered_map<std::type_index, AnyLoader>& loaders();
    static std::shared_ptr<void> loadTyped(std::type_index type, const std::string& name);
};

}  // namespace talon
