// The driving world's object layers by number, and their names for data that names a
// layer (per-layer cull distances). The numbers follow the game's physics conventions.
#pragma once

struct WorldLayers {
    static constexpr int kWater = 4;    // water volumes and surfaces (also ends AI cars)
    static constexpr int kPlayer = 8;   // the player's vehicle
    static constexpr int kGround = 9;   // terrain, bridge decks, solid scenery
    static constexpr int kProps = 10;   // small moving decorations, culled early
    static constexpr int kExplosive = 11;  // what blows an AI car up
    static constexpr int kAiCar = 12;   // the AI cars' hulls
    static constexpr int kDetail = 13;  // middle-sized scattered details, culled a little later
    static constexpr int kSensor = 14;  // the AI cars' sensors: they listen for water and explosives only
    static constexpr int kSky = 30;     // what the sky camera alone sees
    // The mask the camera and the ground shadow probe: layers 4 and 9 (528).
    static constexpr int kGroundMask = (1 << kWater) | (1 << kGround);

    // Gives the layers above their names (done once at program start).
    static void NameLayers();
    // Which layers meet: a sensor meets water and explosive volumes and nothing else, so a
    // car's sensor is never tested against the ground under it, the scenery or other cars.
    static void SetCollisions();
};
