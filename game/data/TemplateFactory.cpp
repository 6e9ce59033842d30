/*
 * Registers the template settings type, whose lookup is inline, with reflection.
 */
#include "game/data/TemplateFactory.h"

ENGINE_REGISTER_TYPE(Game::TemplateFactory, "Game.TemplateFactory")
