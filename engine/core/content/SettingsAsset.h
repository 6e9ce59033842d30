#pragma once
// A settings asset: a registered object whose fields come from a file under content/resources
// (by convention in its settings folder). Owned by Resources; lives for the whole run.
#include "engine/core/content/Asset.h"

namespace Engine {

class SettingsAsset : public Asset {};

}  // namespace Engine
