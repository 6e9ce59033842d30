#pragma once
// Water: a dog entering killing water drowns (harmless water lets it in); a bee touching any
// water disappears. Dogs meet water through a trigger, bees through a solid collider.
#include "engine/core/objects/Component.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "game/dog/Collidables.h"

namespace Game {

class Water : public Engine::Component, public IPawloCollidable, public IBeeCollidable {
public:
    void OnPawloTrigger(Pawlo& pawlo) override;
    void OnPawloContact(Pawlo& pawlo) override;
    void OnBeeContact(Bee& bee) override;
    bool isKill() const { return _isKill; }
    bool usesFrameHooks() const override { return false; }
    static void Reflect(Engine::TypeBuilder<Water>& t) { t.Field("_isKill", &Water::_isKill); }

private:
    bool _isKill = true;
};

}  // namespace Game
