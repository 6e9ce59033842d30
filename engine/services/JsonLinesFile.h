#pragma once
// Appends one JSON document per line to a trace file in the data folder (Storage::AppendText:
// a regular file only, the folder made when needed, each record on a line of its own even after
// a record an earlier run left cut short). Writers on several threads are serialised. A failed
// append (a full disk, a FIFO or a folder in the file's place) is never thrown: it counts among
// the run's failed writes, and the first failure of a file is reported on the error log, the
// later ones of the same file only once it has been written again.
#include <nlohmann/json.hpp>
#include <string>

namespace Engine::Services {
void AppendJsonLine(const std::string& path, const nlohmann::ordered_json& line);
}  // namespace Engine::Services
