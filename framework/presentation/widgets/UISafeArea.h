#pragma once
// Keeps a full-screen panel inside the screen's safe area by setting the panel's anchors: once
// at creation and again whenever the safe area, the screen size or the orientation changes
// (checked every frame). ConformX / ConformY off keep the full width / height. A zero-size
// screen leaves the anchors as they are, and so do anchors that would come out negative.
// The safe area is the platform's (Screen::safeArea: the whole window where it reports none).
// Development builds can simulate a phone's notch instead: Sim names the device, whose
// normalised rectangles (portrait [0], landscape [1]) are scaled to the screen.
// A UISafeArea on an object without a rect transform logs an error naming it and destroys the
// object. Main thread.
#include <array>
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/core/runtime/Application.h"
#include "engine/ui/layout/RectTransform.h"
#include "framework/core/singletons/CachedComponent.h"

namespace KilnFramework::Runtime {

class UISafeArea : public CachedComponent {
public:
    enum class SimDevice { None = 0, iPhoneX = 1, iPhoneXsMax = 2, Pixel3XL_LSL = 3, Pixel3XL_LSR = 4 };

    static inline SimDevice Sim = SimDevice::None;
    static inline std::array<Engine::Rect, 2> NSA_iPhoneX{Engine::Rect{0, 0.0418719f, 1, 0.903941f},
                                                          Engine::Rect{0.0541872f, 0.056f, 0.891626f, 0.944f}};
    static inline std::array<Engine::Rect, 2> NSA_iPhoneXsMax{
        Engine::Rect{0, 0.0379464f, 1, 0.912946f}, Engine::Rect{0.0491071f, 0.0507246f, 0.901786f, 0.949275f}};
    static inline std::array<Engine::Rect, 2> NSA_Pixel3XL_LSL{Engine::Rect{0, 0, 1, 0.94223f},
                                                               Engine::Rect{0, 0, 0.94223f, 1}};
    static inline std::array<Engine::Rect, 2> NSA_Pixel3XL_LSR{Engine::Rect{0, 0, 1, 0.94223f},
                                                               Engine::Rect{0.0577703f, 0, 0.94223f, 1}};

    void Awake() override;
    void Update() override;
    // Re-applies the safe area when it, the screen size or the orientation changed.
    void Refresh();
    Engine::Rect GetSafeArea() const;
    void ApplySafeArea(Engine::Rect r);

    Engine::RectTransform* Panel = nullptr;
    Engine::Rect LastSafeArea{0, 0, 0, 0};
    Engine::Vector2Int LastScreenSize{0, 0};
    Engine::ScreenOrientation LastOrientation = Engine::ScreenOrientation::AutoRotation;
    bool ConformX = true;
    bool ConformY = true;
    bool Logging = false;

    static void Reflect(Engine::TypeBuilder<UISafeArea>& t) {
        t.Base<CachedComponent>()
            .Field("ConformX", &UISafeArea::ConformX)
            .Field("ConformY", &UISafeArea::ConformY)
            .Field("Logging", &UISafeArea::Logging);
    }
};

}  // namespace KilnFramework::Runtime

ENGINE_ENUM_NAMES(KilnFramework::Runtime::UISafeArea::SimDevice,
                  {KilnFramework::Runtime::UISafeArea::SimDevice::None, "None"},
                  {KilnFramework::Runtime::UISafeArea::SimDevice::iPhoneX, "iPhoneX"},
                  {KilnFramework::Runtime::UISafeArea::SimDevice::iPhoneXsMax, "iPhoneXsMax"},
                  {KilnFramework::Runtime::UISafeArea::SimDevice::Pixel3XL_LSL, "Pixel3XL_LSL"},
                  {KilnFramework::Runtime::UISafeArea::SimDevice::Pixel3XL_LSR, "Pixel3XL_LSR"})
