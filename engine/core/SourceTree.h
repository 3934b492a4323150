// Where a program run from its build tree finds the source tree's assets. The folder is
// compiled into SourceTree.cpp alone, so that a build in another folder (a fresh clone)
// recompiles that one file and finds every other object in the compiler cache.
#pragma once

namespace talon {

// The source tree's assets folder (an absolute path).
const char* SourceAssetsDir();

}  // namespace talon
