#pragma once
// Spikes: a dog touching them is spiked; a bee touching them disappears.
#include "engine/core/objects/Component.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "game/dog/Collidables.h"

namespace Game {

class Spike : public Engine::Component, public IPawloCollidable, public IBeeCollidable {
public:
    void OnPawloTrigger(Pawlo& pawlo) override;
    void OnPawloContact(Pawlo& pawlo) override;
    void OnBeeContact(Bee& bee) override;
    bool usesFrameHooks() const override { return false; }
    static void Reflect(Engine::TypeBuilder<Spike>&) {}
};

}  // namespace Game
