// Memory the program has freed but the C allocator still holds. A scene change frees a whole
// island's meshes, physics shapes and objects at once, in pieces scattered through the heap;
// the allocator keeps those pages resident for reuse, and the next scene's different pattern
// of sizes touches new ones, so without a hand-back the resident size climbs step by step to
// the worst mix of scenes seen.
#pragma once

namespace talon {

// Hands the freed pages back to the system (a no-op where the allocator cannot).
void ReturnFreedMemory();

}  // namespace talon
