// Folders of the build the tests run from. They are compiled into TestPaths.cpp alone, so that
// a build in another folder (a fresh clone) finds every other test object in the compiler cache.
#pragma once

namespace kestrel_test {

const char* FixturesDir();  // tests/fixtures of the source tree
const char* BinaryDir();    // the top of the build tree (the programs sit there)

}  // namespace kestrel_test
