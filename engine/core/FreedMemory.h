// Memory the program has freed but the C allocator still holds. A scene change frees a whole
// island's meshes, physics shapes and objects at once, in pieces scattered through the heap;
// the allocator keeps those pages resident for reuse, and the next scene's different pattern
// of sizes touches new ones, so without a hand-back the resident size climbs step by step to
// the worst mix of scenes seen.
#pragma once

namespace talon {

// Hands the freed pages back to the system (a no-op where the allocator cannot).
void ReturnFreedMemory();

// From now on blocks of 128 KB and more (pictures, grids, the graphics driver's
// buffers) are mapped on their own and go back to the system as soon as they are freed. The C
// library would otherwise raise that bar to the largest block freed so far, so that a start-up
// freeing a few big pictures then keeps tens of megabytes of later ones in the heap for good.
void ReturnLargeBlocksWhenFreed();

}  // namespace talon
