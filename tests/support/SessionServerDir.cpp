/*
 * Converts a compile-time macro into a path without checking that the folder exists.
 */
#include "tests/support/SessionServerDir.h"

namespace TestSupport {

std::filesystem::path SessionServerDir() {
    return PAWLO_SESSION_SERVER_DIR;
}

}  // namespace TestSupport
