#pragma once
// Application and device facts, and the requests the game makes of the platform.
#include <functional>
#include <string>
#include <vector>
#include "engine/core/math/Rect.h"

namespace Engine {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

class Application {
public:
    static RuntimePlatform platform() { return s_platform; }
    static void platform(RuntimePlatform p) { s_platform = p; }  // tests play a phone
    static bool isMobilePlatform() {
        return s_platform == RuntimePlatform::Android || s_platform == RuntimePlatform::IPhonePlayer;
    }
    static const std::string& version() { return s_version; }
    static const std::string& identifier() { return s_identifier; }
    static const std::string& productName() { return s_productName; }
    // The standard name of the device's current time zone ("Europe/Berlin"; "UTC" when the
    // system names none): the TZ variable, else /etc/timezone, else the zone /etc/localtime links to.
    static std::string timeZone();
    static int targetFrameRate() { return s_targetFrameRate; }
    static void targetFrameRate(int fps) { s_targetFrameRate = fps; }
    static bool isPlaying() { return s_isPlaying; }
    static void isPlaying(bool v) { s_isPlaying = v; }
    static bool isFocused() { return s_focused; }
    static bool isPaused() { return s_paused; }

    static void Quit() { s_quitRequested = true; }
    static bool quitRequested() { return s_quitRequested; }
    static void ClearQuitRequest() { s_quitRequested = false; }
    // Opens an address in the user's browser: recorded here, opened by the window backend.
    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& openedUrls() { return s_openedUrls; }
    static void SetUrlOpener(std::function<void(const std::string&)> opener) { s_urlOpener = std::move(opener); }

    // Runtime side.
    static void SetPaused(bool p) { s_paused = p; }
    static void SetFocused(bool f) { s_focused = f; }

private:
    static inline RuntimePlatform s_platform = RuntimePlatform::LinuxPlayer;
    static inline std::string s_version = "1.0.0";
    static inline std::string s_identifier = "com.kilnstudio.pawlo";
    static inline std::string s_productName = "Pawlo";
    static inline int s_targetFrameRate = -1;
    static inline bool s_isPlaying = false;
    static inline bool s_focused = true;
    static inline bool s_paused = false;
    static inline bool s_quitRequested = false;
    static inline std::vector<std::string> s_openedUrls;
    static inline std::function<void(const std::string&)> s_urlOpener;
};

class QualitySettings {
public:
    static int vSyncCount() { return s_vSyncCount; }
    static void vSyncCount(int v) { s_vSyncCount = v; }

private:
    static inline int s_vSyncCount = 1;
};

// Orientation numbers as phones report them; AutoRotation means "follow the device".
enum class ScreenOrientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4,
                               AutoRotation = 5 };

// The screen in pixels. The window backend keeps it current; headless runs use a fixed portrait
// size. The safe area is the whole screen unless the platform reports one (SDL 2 reports none on
// desktops).
class Screen {
public:
    static int width() { return s_width; }
    static int height() { return s_height; }
    static float dpi() { return s_dpi; }
    static int refreshRate() { return s_refreshRate; }
    static Rect safeArea() { return s_safeArea.width > 0 ? s_safeArea : Rect(0, 0, float(s_width), float(s_height)); }
    // A window has no sensor: taller than wide reads as portrait, otherwise landscape.
    static ScreenOrientation orientation() {
        return s_height >= s_width ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
    }

    static void SetSize(int w, int h) {
        s_width = w;
        s_height = h;
    }
    static void SetDpi(float dpi) { s_dpi = dpi; }
    static void SetRefreshRate(int hz) { s_refreshRate = hz; }
    static void SetSafeArea(Rect r) { s_safeArea = r; }

private:
    static inline int s_width = 540;
    static inline int s_height = 960;
    static inline float s_dpi = 96;
    static inline int s_refreshRate = 60;
    static inline Rect s_safeArea{};
};

}  // namespace Engine
