/*
 * Each hazard turns a touch into a kill call on the dog or bee passed in; an empty override marks
 * a kind of touch that the hazard ignores.
 */
#include "game/bees/Bee.h"
#include "game/dog/Pawlo.h"
#include "game/hazards/Spike.h"
#include "game/hazards/Water.h"

ENGINE_REGISTER_TYPE(Game::Spike, "Game.Spike")
ENGINE_REGISTER_TYPE(Game::Water, "Game.Water")

namespace Game {

void Spike::OnPawloTrigger(Pawlo&) {}
void Spike::OnPawloContact(Pawlo& pawlo) { pawlo.KillSpike(); }
void Spike::OnBeeContact(Bee& bee) { bee.Kill(); }

void Water::OnPawloTrigger(Pawlo& pawlo) {
    if (_isKill) pawlo.KillDrown();
}
void Water::OnPawloContact(Pawlo&) {}
void Water::OnBeeContact(Bee& bee) { bee.Kill(); }

}  // namespace Game
