/*
 * Decides which mesh and which materials an object is drawn with. The mesh comes from a MeshFilter
 * on the same object when that has one, otherwise from the renderer's own pointer. Meshes and
 * materials stay shared until MeshFilter::mesh() or MeshRenderer::material() is asked for one to
 * edit; a copy then takes its place and is flagged as owned, and assigning a shared one clears the
 * flag. Renderers enter a SceneList while enabled.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/render/Primitives.h"
#include "engine/render/SceneList.h"

namespace talon {

std::shared_ptr<Mesh> MeshFilter::sharedMesh() const { return mesh_; }

void MeshFilter::setSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    ownMesh_ = false;
}

std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (!mesh_) {
        mesh_ = std::make_shared<Mesh>(name() + " mesh");
        ownMesh_ = true;
    } else if (!ownMesh_) {
        // Copies before handing the mesh out, so edits don't reach other holders of the shared
        // one; later calls return this same copy.
        mesh_ = std::make_shared<Mesh>(*mesh_);
        ownMesh_ = true;
    }
    return mesh_;
}

void MeshFilter::setPrimitiveName(std::string n) {
    primitive = std::move(n);
    if (primitive.empty()) return;
    auto mesh = FindMesh(primitive);
    // An unknown name leaves the previous mesh in place, unlike MeshRenderer::setPrimitiveField,
    // which ends up with a null mesh.
    if (!mesh) Log::Warning("MeshFilter on \"" + name() + "\": no mesh \"" + primitive + "\"");
    else setSharedMesh(mesh);
}

// Removes again on destruction, since the list was given a raw pointer that must not outlive the
// object.
MeshRenderer::~MeshRenderer() { SceneList<MeshRenderer>::Remove(this); }
void MeshRenderer::OnEnable() { SceneList<MeshRenderer>::Add(this); }
void MeshRenderer::OnDisable() { SceneList<MeshRenderer>::Remove(this); }

std::shared_ptr<Mesh> MeshRenderer::mesh() const {
    if (auto* filter = GetComponent<MeshFilter>(); filter && filter->sharedMesh()) return filter->sharedMesh();
    return mesh_;
}

void MeshRenderer::setMesh(std::shared_ptr<Mesh> mesh) {
    // Updates the filter as well, because mesh() prefers it and would otherwise go on returning
    // the old mesh.
    if (auto* filter = GetComponent<MeshFilter>()) filter->setSharedMesh(mesh);
    mesh_ = std::move(mesh);
}

void MeshRenderer::setPrimitiveField(std::string n) {
    primitive = std::move(n);
    if (primitive.empty()) return;
    mesh_ = FindMesh(primitive);
    if (!mesh_) Log::Warning("MeshRenderer on \"" + name() + "\": no mesh \"" + primitive + "\"");
}

std::shared_ptr<Material> MeshRenderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_[0];
}

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> m) {
    if (materials_.empty()) {
        materials_.push_back(std::move(m));
        owned_.push_back(false);
    } else {
        materials_[0] = std::move(m);
        owned_[0] = false;
    }
}

void MeshRenderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> m) {
    materials_ = std::move(m);
    // Keeps one flag per material; material() indexes both vectors with the same number.
    owned_.assign(materials_.size(), false);
}

std::shared_ptr<Material> MeshRenderer::material(size_t index) {
    if (index >= materials_.size()) {
        // Asking past the end grows the list: index 2 on an empty renderer leaves slots 0 and 1
        // null and fills slot 2.
        materials_.resize(index + 1);
        owned_.resize(index + 1, false);
    }
    if (!owned_[index]) {
        // An empty slot starts from a clone of the default material, so the default itself is not
        // edited.
        materials_[index] = (materials_[index] ? materials_[index] : Material::Default())->Clone();
        owned_[index] = true;
    }
    return materials_[index];
}

Matrix4 MeshRenderer::localToWorld() const { return transform()->localToWorldMatrix(); }

Bounds MeshRenderer::bounds() const {
    auto m = mesh();
    if (!m) return {};
    return m->bounds().Transformed(localToWorld());
}

TALON_REGISTER(MeshFilter, TypeBuilder<MeshFilter>("MeshFilter")
                               .property("mesh", &MeshFilter::primitiveName, &MeshFilter::setPrimitiveName));

TALON_REGISTER(MeshRenderer, TypeBuilder<MeshRenderer>("MeshRenderer")
                                 .property("primitive", &MeshRenderer::primitiveField, &MeshRenderer::setPrimitiveField)
                                 .field("color", &MeshRenderer::color)
                                 .property("material", &MeshRenderer::materialField, &MeshRenderer::setMaterialField)
                                 .property("materials", &MeshRenderer::materialsField, &MeshRenderer::setMaterialsField)
                                 .field("castShadows", &MeshRenderer::castShadows)
                                 .field("receiveShadows", &MeshRenderer::receiveShadows));

}  // namespace talon
