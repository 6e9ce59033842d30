#pragma once
// The key-value preference store: int, float and string values by key, kept in memory and written
// to "PlayerPrefs.json" in the persistent data folder by Save (atomically) and at application
// quit (a shutdown hook of the runtime, only when something changed).
//
// A missing key reads as 0, 0.0 or "" unless a default is given; a key of another kind reads as
// the default too. The file is read on first use (as every outside file is, see OutsideFile). A
// damaged file (not a JSON object of numbers and texts) is moved aside to a ".damaged" name with
// a warning and the store starts empty. A file that exists but cannot be read (no permission, a
// folder or a FIFO in its place, too large) starts an empty store too, with an error in the log,
// and is kept: every save of this run fails rather than write over the device id, keys and times
// it may hold, until DeleteAll gives them up. Changing the data folder makes the next access read
// the store of the new folder (unsaved changes of the old one are dropped). Save raises
// std::system_error when the file cannot be written or is kept. Main thread.
#include <string>
#include <string_view>

namespace Engine {

class PlayerPrefs {
public:
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the store to its file.
    static void Save();

    static const char* const kFileName;
};

}  // namespace Engine
