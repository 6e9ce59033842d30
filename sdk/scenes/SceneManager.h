#pragma once
// A small scene switcher that remembers the scene before the last switch. Scenes are named as in
// the build list; the switch loads asynchronously, replacing the current scene, and clears
// isChangeScene once the load is done. A name the build list does not know is reported and the
// switch ends at once. The component's object does not survive scene loads (its routine ends
// with it); INSTANCE is the most recently created switcher. Main thread.
#include <string>
#include "engine/core/objects/Component.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/core/runtime/Routine.h"

namespace Orvane {

class SceneManager : public Engine::Component {
public:
    // None when there is none (or it was destroyed).
    static SceneManager* INSTANCE();

    std::string oldScene = "Splash";
    std::string currentScene = "Splash";
    bool isChangeScene = false;

    // By value: BackScene passes oldScene, which the switch itself overwrites.
    void ChangeScene(std::string scene);
    // Back to oldScene; when both names are equal, to "Splash".
    void BackScene();
    // Loads currentScene again; names and flag stay.
    void ReloadScene();
    // The switch routine: starts the load of `sceneName`, then checks after each physics step.
    Engine::Routine StartChangeScene(std::string sceneName);

    void Awake() override;
    bool usesFrameHooks() const override { return false; }
};

}  // namespace Orvane
