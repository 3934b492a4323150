/*
 * Hands out folder paths that the build passes in as macros.
 */
#include "tests/support/TestPaths.h"

namespace kestrel_test {

const char* FixturesDir() { return KESTREL_TEST_FIXTURES; }
const char* BinaryDir() { return KESTREL_BINARY_DIR; }

}  // namespace kestrel_test
