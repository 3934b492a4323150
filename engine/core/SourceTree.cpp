/*
 * Returns the assets folder that the build supplies as a macro.
 */
#include "engine/core/SourceTree.h"

namespace talon {

const char* SourceAssetsDir() { return KESTREL_ASSETS_DIR; }

}  // namespace talon
