/*
 * Lays walls between neighbouring points of a Waypoints_Holder and keeps references to them in
 * walls. ChangeSettings and DeleteWalls work on that list alone, so they reach only walls made
 * since it was last cleared.
 */
#include "game/ai/LightoWallBuilder.h"

#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "game/ai/Waypoint.h"
#include "game/ai/Waypoints_Holder.h"

void LightoWallBuilder::BuildWalls() {
    Waypoints_Holder* holder = wayholder.get();
    if (!holder) return;
    std::vector<talon::Transform*> points;
    // Empty entries are dropped first, so the wall spans the gap between the points on either
    // side.
    for (const auto& p : holder->waypoints)
        if (p) points.push_back(p->transform());
    const size_t n = points.size();
    // This only forgets the references; DeleteWalls is what destroys the objects.
    walls.clear();
    if (n == 0 || (n == 1 && !loopWall)) return;
    // For points at z = 0 and z = 10 the wall sits at z = 5 with a z scale of 10. It takes the
    // rotation of the first point, so that point has to face the second for the wall to join them.
    auto wall = [&](talon::Transform* a, talon::Transform* b) {
        const talon::Vector3 mid = (a->position() + b->position()) * 0.5f;
        talon::GameObject* go = wallMesh.empty() ? talon::GameObject::Create("Wall")
                                                 : talon::Resources::Instantiate(wallMesh, mid, a->rotation());
        if (!go) return;
        go->transform()->SetParent(a, true);
        // Placed again after parenting, because an object from Create has not been given a
        // position yet.
        go->transform()->SetPositionAndRotation(mid, a->rotation());
        go->transform()->setLocalScale({WeightWall, HeigthWall, glm::length(b->position() - a->position())});
        walls.emplace_back(go);
    };
    // Three points give walls 0-1 and 1-2, and a loop adds 2-0.
    for (size_t i = 0; i + 1 < n; ++i) wall(points[i], points[i + 1]);
    if (loopWall) wall(points[n - 1], points[0]);
}

void LightoWallBuilder::ChangeSettings() {
    for (const auto& w : walls) {
        if (!w) continue;
        // z holds the length set by BuildWalls and is carried over; only width and height follow
        // the settings.
        const talon::Vector3 s = w->transform()->localScale();
        w->transform()->setLocalScale({WeightWall, HeigthWall, s.z});
    }
}

void LightoWallBuilder::DeleteWalls() {
    for (const auto& w : walls)
        if (w) talon::Destroy(w.get());
    walls.clear();
}

TALON_REGISTER(LightoWallBuilder, talon::TypeBuilder<LightoWallBuilder>("LightoWallBuilder")
                                      .field("wayholder", &LightoWallBuilder::wayholder)
                                      .field("wallMesh", &LightoWallBuilder::wallMesh)
                                      .field("HeigthWall", &LightoWallBuilder::HeigthWall)
                                      .field("WeightWall", &LightoWallBuilder::WeightWall)
                                      .field("loopWall", &LightoWallBuilder::loopWall)
                                      .field("walls", &LightoWallBuilder::walls)
                                      .method("BuildWalls", &LightoWallBuilder::BuildWalls)
                                      .method("ChangeSettings", &LightoWallBuilder::ChangeSettings)
                                      .method("DeleteWalls", &LightoWallBuilder::DeleteWalls));
