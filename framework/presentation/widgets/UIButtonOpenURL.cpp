/*
 * Checks the address at the moment of the click, then either hands the string on unchanged or logs
 * an excerpt of it and does nothing more.
 */
#include "framework/presentation/widgets/UIButtonOpenURL.h"

#include <cctype>
#include "engine/core/logging/Log.h"
#include "engine/core/logging/LogText.h"
#include "engine/core/runtime/Application.h"

ENGINE_REGISTER_TYPE(KilnFramework::Runtime::UIButtonOpenURL, "KilnFramework.Runtime.UIButtonOpenURL")

namespace KilnFramework::Runtime {

namespace {
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

bool UIButtonOpenURL::IsOpenable(std::string_view url) {
    // Spaces and controls have no place in an address, and a handler could read them as more.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    for (std::string_view scheme : {"https://", "http://"})
        if (StartsWithNoCase(url, scheme)) {
            std::string_view host = url.substr(scheme.size());
            return !host.empty() && host.front() != '/';
        }
    // The prefix is 7 characters long, so at least one must follow it.
    return StartsWithNoCase(url, "mailto:") && url.size() > 7;
}

void UIButtonOpenURL::Button_OnClick() {
    if (!IsOpenable(_strURL)) {
        Engine::Debug::LogWarning("UIButtonOpenURL: not opening '" + Engine::LogText::Excerpt(_strURL) +
                                  "': only absolute http, https and mailto addresses are opened");
        return;
    }
    Engine::Application::OpenURL(_strURL);
}

}  // namespace KilnFramework::Runtime
