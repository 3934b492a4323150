/*
 * Permutes the placements of the first pads below this object in two passes. changeAll first has
 * snapshot record each pad and its start and respawn points in separate scene objects, and then
 * copies the recorded placements onto the pads that newNumber assigns them to. Reading from the
 * snapshots lets pads swap places without one overwriting a placement that another still needs.
 */
#include "game/missions/SortPositions.h"

#include <algorithm>
#include <string>

#include "engine/core/Registry.h"

namespace {
// Searches depth first at any level below `root`, so a match deep in an earlier child comes before
// a later direct child.
talon::Transform* Descendant(talon::Transform* root, const std::string& name) {
    for (talon::Transform* child : root->children()) {
        if (child->gameObject()->name() == name) return child;
        if (talon::Transform* deeper = Descendant(child, name)) return deeper;
    }
    return nullptr;
}

talon::Transform* Snapshot(const std::string& name, talon::Transform* of) {
    talon::Transform* t = talon::GameObject::Create(name)->transform();
    SortPositions::copy(t, of);
    return t;
}
}  // namespace

SortPositions::SortPositions()
    : spawnstart(padCount), respawn(padCount), missionPos(padCount), spawnstartT(padCount), respawnT(padCount),
      missionPosT(padCount), newNumber(padCount, 0) {}

void SortPositions::copy(talon::Transform* one, talon::Transform* two) {
    // Either side may be null when a pad lacks a start or respawn point; the target then gets no
    // placement of its own.
    if (!one || !two) return;
    one->SetPositionAndRotation(two->position(), two->rotation());
}

void SortPositions::snapshot(int i, talon::Transform* pad) {
    const std::string n = std::to_string(i);
    missionPosT[i] = pad;
    spawnstartT[i] = Descendant(pad, "SpawnStart");
    respawnT[i] = Descendant(pad, "Respawn");
    // Snapshots first: moving a pad moves its own start and respawn points along with it.
    spawnstart[i] = spawnstartT[i] ? Snapshot("spawnstart" + n, spawnstartT[i].get()) : nullptr;
    respawn[i] = respawnT[i] ? Snapshot("respawn" + n, respawnT[i].get()) : nullptr;
    missionPos[i] = Snapshot("missionPos" + n, pad);
}

int SortPositions::changeAll() {
    // Clearing the lists drops the references of an earlier run, but not the snapshot objects that
    // run created.
    for (auto* list : {&spawnstart, &respawn, &missionPos, &spawnstartT, &respawnT, &missionPosT})
        list->assign(padCount, nullptr);
    // Entries added here are 0, which means the placement of child 0.
    newNumber.resize(padCount, 0);
    const auto& children = transform()->children();
    const int pads = std::min<int>(padCount, static_cast<int>(children.size()));
    for (int i = 0; i < pads; ++i) snapshot(i, children[static_cast<size_t>(i)]);
    int moved = 0;
    for (int i = 0; i < pads; ++i) {
        // With newNumber starting 2, 0, 1, pad 0 takes the old place of pad 2, pad 1 that of pad 0
        // and pad 2 that of pad 1.
        const int from = newNumber[static_cast<size_t>(i)];
        if (from < 0 || from >= pads) continue;
        // The pad has to move before its points: they are its descendants, and moving it
        // afterwards would shift them off their new places.
        copy(missionPosT[i].get(), missionPos[from].get());
        copy(spawnstartT[i].get(), spawnstart[from].get());
        copy(respawnT[i].get(), respawn[from].get());
        ++moved;
    }
    return moved;
}

TALON_REGISTER(SortPositions, talon::TypeBuilder<SortPositions>("SortPositions")
                                  .field("spawnstart", &SortPositions::spawnstart)
                                  .field("respawn", &SortPositions::respawn)
                                  .field("missionPos", &SortPositions::missionPos)
                                  .field("spawnstartT", &SortPositions::spawnstartT)
                                  .field("respawnT", &SortPositions::respawnT)
                                  .field("missionPosT", &SortPositions::missionPosT)
                                  .field("newNumber", &SortPositions::newNumber)
                                  .method("changeAll", &SortPositions::changeAll));
