#include "framework/presentation/widgets/UIButtonOpenURL.h"

#include <cctype>
#include "engine/core/logging/Log.h"
#include "engine/core/logging/LogText.h"
#include "engine/core/logging/Utf8.h"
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

// Controls (C0, DEL, C1), white space of every kind, and the bidirectional controls that make an
// address read differently from what opens.
bool Unwanted(char32_t c) {
    if (c <= 0x20 || (c >= 0x7f && c <= 0xa0)) return true;  // C0, space, DEL, C1 (U+0085), no-break space
    switch (c) {
        case 0x061c: case 0x1680: case 0x2028: case 0x2029: case 0x202f: case 0x205f: case 0x3000:
            return true;
        default:
            return (c >= 0x2000 && c <= 0x200a) || c == 0x200e || c == 0x200f || (c >= 0x202a && c <= 0x202e) ||
                   (c >= 0x2066 && c <= 0x2069);
    }
}

// Every byte part of a well-formed character, none of them unwanted, and no backslash (which
// some handlers read as a path separator: https://\\host\share).
bool CleanText(std::string_view url) {
    while (!url.empty()) {
        char32_t c;
        size_t length = Engine::Utf8::DecodeFirst(url, c);
        if (length == 0 || Unwanted(c) || c == '\\') return false;
        url.remove_prefix(length);
    }
    return true;
}

// The authority after "scheme://" names a host: user information and the port aside, something
// is left, and a port is digits.
bool NamesHost(std::string_view rest) {
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string_view host = authority, port;
    if (!authority.empty() && authority.front() == '[') {  // an IPv6 literal
        size_t close = authority.find(']');
        if (close == std::string_view::npos || close == 1) return false;
        host = authority.substr(0, close + 1);
        port = authority.substr(close + 1);
        if (!port.empty() && port.front() != ':') return false;
    } else if (size_t colon = authority.find(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon);
    }
    if (!port.empty()) port.remove_prefix(1);
    for (char c : port)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return !host.empty();
}
}  // namespace

bool UIButtonOpenURL::IsOpenable(std::string_view url) {
    if (!CleanText(url)) return false;
    for (std::string_view scheme : {"https://", "http://"})
        if (StartsWithNoCase(url, scheme)) return NamesHost(url.substr(scheme.size()));
    return StartsWithNoCase(url, "mailto:") && url.size() > 7;
}

void UIButtonOpenURL::Button_OnClick() {
    if (!IsOpenable(_strURL)) {
        Engine::Debug::LogWarning("UIButtonOpenURL: not opening '" + Engine::LogText::Excerpt(_strURL) +
                                  "': only absolute http, https (with a host) and mailto addresses of printable "
                                  "UTF-8 without white space are opened");
        return;
    }
    Engine::Application::OpenURL(_strURL);
}

}  // namespace KilnFramework::Runtime
