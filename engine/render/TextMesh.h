// 3D text: a string laid out as textured quads in the object's xy plane, readable from a
// camera looking along +z, with the usual anchor, alignment, size and colour settings.
// Glyphs come from a TrueType font baked once into an atlas.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TextAnchor.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace talon {

enum class TextAlignment { Left, Center, Right };

class TextMesh : public Component {
public:
    ~TextMesh() override;

    std::string text;
    int fontSize = 0;             // 0: 13
    float characterSize = 1.0f;   // a line is characterSize * fontSize / 10 units tall
    float lineSpacing = 1.0f;
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    Color color = Color::white;

    // The laid-out mesh (rebuilt when a setting changed), in the object's own space.
    const Mesh& mesh();
    void Collect(const CameraView& view, DrawList& list);

    // The TrueType file glyphs are baked from (before the first text is drawn).
    static void SetFontPath(const std::string& path);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void rebuild();
    std::shared_ptr<Mesh> mesh_;
    std::string builtText_;
    int builtSize_ = -1;
    float builtCharacterSize_ = -1, builtSpacing_ = -1;
    TextAnchor builtAnchor_ = TextAnchor::UpperLeft;
    TextAlignment builtAlignment_ = TextAlignment::Left;
    Color builtColor_;
};

}  // namespace talon
