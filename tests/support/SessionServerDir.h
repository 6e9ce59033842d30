#pragma once
// Where tools/session-server lives: in the source tree this build was configured from (the
// compile definition of SessionServerDir.cpp alone, so no other object carries the path), not
// wherever the build folder happens to be. A program that uses it links session_server_dir.
#include <filesystem>

namespace TestSupport {

std::filesystem::path SessionServerDir();

}  // namespace TestSupport
