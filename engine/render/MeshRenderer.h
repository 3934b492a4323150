// Drawing a mesh on an object: MeshFilter holds the mesh (a primitive by name or one
// built at run time); MeshRenderer holds the materials (shared until the game asks for
// its own instance) and a per-object tint that keeps objects batchable.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace talon {

class MeshFilter : public Component {
public:
    // A primitive name in data ("box", "sphere" ...) or a generated mesh ("car/mesh/Car1Body");
    // setting it replaces the mesh.
    std::string primitive;

    std::shared_ptr<Mesh> sharedMesh() const;
    void setSharedMesh(std::shared_ptr<Mesh> mesh);
    // A private copy to edit (made on first call), as the engine's `mesh` property does.
    std::shared_ptr<Mesh> mesh();

    std::string primitiveName() const { return primitive; }
    void setPrimitiveName(std::string name);

private:
    std::shared_ptr<Mesh> mesh_;
    bool ownMesh_ = false;
};

class MeshRenderer : public Component {
public:
    ~MeshRenderer() override;

    // A primitive or generated mesh by name when the object has no MeshFilter.
    std::string primitive;
    // Multiplies the material colour; per object, so a thousand tinted boxes are one draw.
    Color color = Color::white;
    bool castShadows = true;     // drawn into the sun's shadow map
    bool receiveShadows = true;

    std::shared_ptr<Mesh> mesh() const;
    void setMesh(std::shared_ptr<Mesh> mesh);

    std::shared_ptr<Material> sharedMaterial() const;
    void setSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // This renderer's own copy of material `index` (made on first call), as `material` does.
    std::shared_ptr<Material> material(size_t index = 0);

    // World-space box of the mesh.
    Bounds bounds() const;
    Matrix4 localToWorld() const;

    // Registration glue (the "material" field is material 0).
    std::shared_ptr<Material> materialField() const { return sharedMaterial(); }
    void setMaterialField(std::shared_ptr<Material> m) { setSharedMaterial(std::move(m)); }
    std::vector<std::shared_ptr<Material>> materialsField() const { return materials_; }
    void setMaterialsField(std::vector<std::shared_ptr<Material>> m) { setSharedMaterials(std::move(m)); }
    std::string primitiveField() const { return primitive; }
    void setPrimitiveField(std::string name);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Mesh> mesh_;
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> owned_;
};

}  // namespace talon
