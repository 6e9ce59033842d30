/*
 * Registers the level data type, whose behaviour is inline, with reflection.
 */
#include "game/data/Level.h"

ENGINE_REGISTER_TYPE(Game::Level, "Game.Level")
