#pragma once
// A button that opens _strURL in the system's browser or mail program (Application::OpenURL,
// which the window hands to SDL_OpenURL: no shell is involved). Only absolute http and https
// addresses that name a host, and mailto addresses, are opened. Anything else is refused with one
// warning: another scheme, a relative or empty address, bytes that are not well-formed UTF-8, a
// backslash, and every control, white-space or bidirectional-control character (U+0085, U+00A0,
// U+2028, U+202E and the like). Main thread.
#include <string>
#include <string_view>
#include "engine/core/reflection/TypeRegistry.h"
#include "framework/presentation/UIButtonBase.h"

namespace KilnFramework::Runtime {

class UIButtonOpenURL : public UIButtonBase {
public:
    void Button_OnClick() override;
    // Whether the address is one the button opens.
    static bool IsOpenable(std::string_view url);

    static void Reflect(Engine::TypeBuilder<UIButtonOpenURL>& t) {
        t.Base<UIButtonBase>().Field("_strURL", &UIButtonOpenURL::_strURL);
    }

private:
    std::string _strURL;
};

}  // namespace KilnFramework::Runtime
