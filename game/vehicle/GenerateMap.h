// A development aid for the map's artists: a button that marks every mission pad with a
// red cross on a transparent picture laid out like the map picture, and writes it as
// Minimap.png, so the island picture can be checked against the map's projection.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Texture.h"

class GenerateMap : public talon::Component {
public:
    std::vector<talon::Ref<talon::Component>> allLevelPositions;  // the mission pads
    float ratioMap2D3D = 0.0f;  // picture pixels per world unit
    int sizePNG = 1024;
    talon::Image myMiniMap;
    // The picture's file name (empty: "Minimap.png"), written in the data folder's "dev"
    // folder: a name from content never chooses where on the disk it goes.
    std::string outputPath;

    // Marks the pads and writes the picture; false when it could not be written.
    bool Generate();
    // The picture pixel (column, row from the top) of a world point.
    static void PixelOf(float x, float z, int size, int& column, int& row);
    // Empty when outputPath is not a plain file name.
    std::string OutputFile() const;

protected:
    void Awake() override;
    void OnGUI() override;

private:
    void findPads();
    void markCross(int column, int row);
};
