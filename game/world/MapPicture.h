// The island map picture (the map's txtMap): a top-down colouring of the generated island
// covering world x and z from -halfExtent to +halfExtent, drawn from the same data as the
// world itself. Also the base of the development review map.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"
#include "game/world/Island.h"

struct MapPicture {
    int width = 0;
    int height = 0;
    float centreX = 0.0f;       // world point at the picture's centre
    float centreZ = 0.0f;
    float halfExtent = 1500.0f; // world metres from the centre to each edge
    // RGBA, 4 bytes a pixel; row 0 is the north edge (z = +halfExtent), as a PNG file stores
    // it: a texture whose origin is bottom-left must take the rows in reverse.
    std::vector<uint8_t> rgba;

    // Pixel coordinates (fractional, x right, y down from the top row) of a world point.
    talon::Vector2 PixelOf(float x, float z) const;
    // World x, z of a pixel's centre.
    talon::Vector2 WorldOf(int px, int py) const;
    void Set(int px, int py, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
    void Blend(int px, int py, uint8_t r, uint8_t g, uint8_t b, float alpha);
};

// The whole island, `size` pixels a side (clamped to 16..8192).
MapPicture RenderMapPicture(const Island& island, int size);
// A square window of it, centred on (x, z), reaching halfExtent metres to each edge.
MapPicture RenderMapWindow(const Island& island, int size, float x, float z, float halfExtent);
