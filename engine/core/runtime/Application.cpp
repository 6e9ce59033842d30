/*
 * Records and forwards browser requests, and works out the device's time zone name.
 */
#include "engine/core/runtime/Application.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include "engine/core/logging/Log.h"

namespace Engine {

void Application::OpenURL(const std::string& url) {
    s_openedUrls.push_back(url);
    Debug::Log("OpenURL: " + url);
    if (s_urlOpener) s_urlOpener(url);
}

std::string Application::timeZone() {
    // An empty TZ counts as unset. A leading colon, which POSIX permits, is cut off.
    if (const char* tz = std::getenv("TZ"); tz && *tz)
        return *tz == ':' ? std::string(tz + 1) : std::string(tz);
    std::string name;
    if (std::ifstream file("/etc/timezone"); file && std::getline(file, name) && !name.empty()) return name;
    std::error_code ec;
    std::string target = std::filesystem::read_symlink("/etc/localtime", ec).string();
    // "/usr/share/zoneinfo/Europe/Berlin" matches at 11, and 11 + 9 leaves "Europe/Berlin".
    if (size_t at = target.find("zoneinfo/"); !ec && at != std::string::npos) return target.substr(at + 9);
    return "UTC";
}

}  // namespace Engine
