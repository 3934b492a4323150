// Drawing on top of the island map for the review picture: lines, rectangles, discs, star
// marks and text (DejaVu through stb_truetype), all in world coordinates.
#pragma once

#include <string>
#include <vector>

#include "game/world/MapPicture.h"

struct Ink {
    unsigned char r, g, b;
};

class ReviewCanvas {
public:
    explicit ReviewCanvas(MapPicture picture);

    MapPicture& picture() { return map_; }
    bool LoadFont(const std::string& path);

    void Line(float x0, float z0, float x1, float z1, float widthPixels, Ink ink, float alpha = 1.0f);
    void Rect(float minX, float minZ, float maxX, float maxZ, float widthPixels, Ink ink);
    void Circle(float x, float z, float radiusMetres, float widthPixels, Ink ink);
    void Disc(float x, float z, float radiusPixels, Ink ink, float alpha = 1.0f);
    void Star(float x, float z, float radiusPixels, Ink ink);
    // Text centred on a world point, with a dark outline so it reads on any ground.
    void Label(float x, float z, const std::string& text, float pixelHeight, Ink ink);
    bool WritePng(const std::string& path) const;

private:
    void PixelLine(float x0, float y0, float x1, float y1, float half, Ink ink, float alpha);
    void Glyphs(float cx, float cy, const std::string& text, float pixelHeight, Ink ink, int outline);

    MapPicture map_;
    std::vector<unsigned char> font_;
};
