#pragma once
// The folder where the service stand-ins keep their traces (analytics.jsonl, attribution.jsonl)
// and read their inputs (remote-config.json). Settable so tests and the headless runner can point
// it at a folder of their own; unset (or set empty) it is the persistent data folder of the
// storage layer. Any thread, as long as the storage folder is not changed while workers run.
#include <string>
#include <string_view>

namespace Engine::Services::ServiceDataFolder {
void Set(std::string folder);
std::string Get();
// Get() + "/" + fileName
std::string PathOf(std::string_view fileName);
}  // namespace Engine::Services::ServiceDataFolder
