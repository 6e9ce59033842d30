#pragma once
// The drawing controller: turns the drag positions on the touch surface into a polyline of
// evenly spaced points, refuses paths through obstacles, stops when the ink runs out, and on
// release hands the line over to physics. Only the first completed drag of a play counts.
#include "engine/core/objects/Layers.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/render/components/Camera.h"
#include "engine/ui/input/PointerEvents.h"
#include "framework/core/singletons/SceneSingleton.h"
#include "game/draw/DrawLine.h"
#include "game/draw/UITouchDetector.h"
#include "game/events/GameEvents.h"

namespace Game {

class Draw : public KilnFramework::Runtime::SceneSingleton<Draw> {
public:
    bool _dontDestroyOnLoad() const override { return false; }
    void Awake() override;
    void OnDestroy() override;

    DrawLine* line() const { return _line.get(); }
    void DrawLogic(Engine::Vector2 position);
    void AddPoint(Engine::Vector2 position);

    bool isStarted() const { return _isStarted; }
    bool isBlocked() const { return _isBlocked; }
    bool isOutOfInk() const { return _isOutOfInk; }

    static void Reflect(Engine::TypeBuilder<Draw>& t) {
        t.Base<KilnFramework::Runtime::SceneSingleton<Draw>>()
            .Field("_touchDetector", &Draw::_touchDetector)
            .Field("_minDistance", &Draw::_minDistance)
            .Field("_avoidLayers", &Draw::_avoidLayers);
    }

private:
    void TouchDetector_EventBeginDrag(const Engine::PointerEventData& e);
    void TouchDetector_EventDrag(const Engine::PointerEventData& e);
    void TouchDetector_EventEndDrag(const Engine::PointerEventData& e);
    void StaticBus_EventInkEmpty(const EventInkEmpty& e);
    void StaticBus_EventLevelLoaded(const EventLevelLoaded& e);
    void DragTo(const Engine::PointerEventData& e);

    Engine::Ref<UITouchDetector> _touchDetector;
    float _minDistance = 0.1f;
    Engine::LayerMask _avoidLayers;
    Engine::Vector2 _lastPos;
    Engine::Ref<DrawLine> _line;
    Engine::Ref<Engine::Camera> _camera;
    bool _isStarted = false;
    bool _isBlocked = false;
    bool _isOutOfInk = false;
};

}  // namespace Game
