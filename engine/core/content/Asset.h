#pragma once
// Base of engine assets (sprites, fonts, clips, sounds, settings): owned by Resources for the
// run; Destroy does nothing to them.
#include "engine/core/objects/Object.h"

namespace Engine {

class Asset : public Object {
protected:
    void DestroyNow() override {}
};

}  // namespace Engine
