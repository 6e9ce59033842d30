#pragma once
// Reads the remote-config stand-in's input file: a JSON object whose members are the keys and
// whose values are text (numbers and booleans are taken by their JSON text; other values are
// skipped with a warning). An absent file holds no values. A file that exists but cannot be read
// (read as every outside file is, see OutsideFile: a folder, a FIFO or device, no permission, a
// read error, larger than kMaxBytes) or is not a JSON object is a failure: one error line naming
// the file, and no values at all. Keys reach the log escaped and
// cut short. Any thread; allocates the values it answers.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Services::RemoteConfigFile {

inline constexpr std::size_t kMaxBytes = 4 * 1024 * 1024;

using Values = std::map<std::string, std::string>;

// None on a failure as above; `path` names the file in the log.
std::optional<Values> Read(const std::string& path);
// The values of the file contents `text`.
std::optional<Values> Parse(std::string_view text, const std::string& path);

}  // namespace Engine::Services::RemoteConfigFile
