#pragma once
// Appends one JSON document per line to a trace file, creating the folder when needed. Writers
// on several threads are serialised. A failed write is reported on the error log, never thrown.
#include <nlohmann/json.hpp>
#include <string>

namespace Engine::Services {
void AppendJsonLine(const std::string& path, const nlohmann::ordered_json& line);
}  // namespace Engine::Services
