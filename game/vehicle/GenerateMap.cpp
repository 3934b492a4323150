/*
 * Projects the mission pads' world positions onto a square transparent image and saves it as a
 * PNG. The button runs Generate, which builds the image if it is missing or has the wrong size,
 * looks up the pads if none are listed, stamps a cross for each and writes the file. The image and
 * the pad list stay in the component between runs.
 */
#include "game/vehicle/GenerateMap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/platform/DataPath.h"
#include "engine/ui/GUI.h"
#include "game/vehicle/PartLinks.h"

namespace {
constexpr float kWorldSpan = 3000.0f;  // the map picture's side in world units
constexpr int kLargestPicture = 8192;
const talon::Color32 kCross{255, 0, 0, 255};
}  // namespace

void GenerateMap::Awake() {
    // Clamped in place, so Generate finds the image width equal to sizePNG afterwards: 0 becomes 1
    // and 10000 becomes 8192.
    sizePNG = std::clamp(sizePNG, 1, kLargestPicture);
    // At 1024 pixels this is about 0.341. PixelOf works out its own ratio from the size it is
    // given.
    ratioMap2D3D = static_cast<float>(sizePNG) / kWorldSpan;
    myMiniMap = talon::Image(sizePNG, sizePNG, talon::Color32{0, 0, 0, 0});
}

void GenerateMap::findPads() {
    allLevelPositions.clear();
    for (talon::Component* pad : PartLinks::FindAllBelow("Missions", "StartMission")) allLevelPositions.emplace_back(pad);
}

void GenerateMap::PixelOf(float x, float z, int size, int& column, int& row) {
    const float ratio = static_cast<float>(size) / kWorldSpan;
    // The world origin lands in the middle. At size 1024, x = 0 gives column 512 and x = 1500
    // gives 1024, one past the last column, so a result can lie outside the picture.
    column = static_cast<int>(std::lround(x * ratio + size / 2.0f));
    // Counted from the bottom like the map's picture coordinates; images store the top first.
    const int fromBottom = static_cast<int>(std::lround(z * ratio + size / 2.0f));
    // At size 1024, z = 0 is 512 from the bottom and so row 511; z = -1500 is 0 from the bottom
    // and so row 1023.
    row = size - 1 - fromBottom;
}

void GenerateMap::markCross(int column, int row) {
    const int dx[5] = {0, 1, -1, 0, 0}, dy[5] = {0, 0, 0, 1, -1};
    for (int k = 0; k < 5; ++k) {
        const int c = column + dx[k], r = row + dy[k];
        // The five pixels are tested one by one, so a cross on the border is drawn in part and one
        // outside is dropped.
        if (c >= 0 && r >= 0 && c < myMiniMap.width && r < myMiniMap.height) myMiniMap.set(c, r, kCross);
    }
}

std::string GenerateMap::OutputFile() const {
    return talon::DeveloperOutputPath(outputPath.empty() ? "Minimap.png" : outputPath).string();
}

bool GenerateMap::Generate() {
    if (myMiniMap.empty() || myMiniMap.width != sizePNG) Awake();  // sizePNG changed since creation
    // The list is filled only while empty, so pads put there beforehand are used as they are.
    if (allLevelPositions.empty()) findPads();
    for (const auto& padRef : allLevelPositions) {
        talon::Component* pad = padRef.get();
        if (!pad) continue;
        const talon::Vector3 at = pad->transform()->position();
        int column = 0, row = 0;
        PixelOf(at.x, at.z, myMiniMap.width, column, row);
        markCross(column, row);
    }
    const std::string file = OutputFile();
    if (file.empty()) return false;
    if (!talon::SavePng(myMiniMap, file)) {
        talon::Log::Warning("the marker picture could not be written to " + file);
        return false;
    }
    talon::Log::Message("marker picture written to " + file);
    return true;
}

void GenerateMap::OnGUI() {
    if (talon::GUI::Button(talon::Rect(0.0f, 0.0f, 100.0f, 50.0f), "Generate Map")) Generate();
}

TALON_REGISTER(GenerateMap, talon::TypeBuilder<GenerateMap>("GenerateMap")
                                .field("ratioMap2D3D", &GenerateMap::ratioMap2D3D)
                                .field("sizePNG", &GenerateMap::sizePNG)
                                .field("outputPath", &GenerateMap::outputPath)
                                .method("Generate", &GenerateMap::Generate));
