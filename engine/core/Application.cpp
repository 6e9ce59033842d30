/*
 * Records and logs each URL before calling the opener, if one is set.
 */
#include "engine/core/Application.h"

#include "engine/core/Log.h"

namespace Engine {

void Application::OpenURL(const std::string& url) {
    s_openedUrls.push_back(url);
    Debug::Log("OpenURL: " + url);
    if (s_urlOpener) s_urlOpener(url);
}

}  // namespace Engine
