/*
 * Gathers figures about the running game and hands them to the page's scripts as JSON. Bus events
 * and the two frame calls feed one shared State, while the scene, hint, advert and button are
 * looked up afresh at each probe. Install subscribes the counters and adds the Module functions,
 * which call the exported C functions at the end and parse their text. FrameStarts and FrameEnds
 * must bracket each frame as a pair, since the second subtracts the time the first stored.
 */
#include "app/browser/PageProbe.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>
#include "engine/core/runtime/Application.h"
#include "engine/core/scenes/Scene.h"
#include "engine/core/scenes/SceneManager.h"
#include "engine/render/components/Camera.h"
#include "engine/services/AdNetwork.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/input/Button.h"
#include "engine/ui/input/EventSystem.h"
#include "engine/ui/layout/RectTransform.h"
#include "framework/core/events/StaticBus.h"
#include "game/autoplay/Strokes.h"
#include "game/data/DataMaster.h"
#include "game/draw/DrawLine.h"
#include "game/events/GameEvents.h"
#include "game/level/LevelManager.h"
#include "game/result/ViewLevelComplete.h"

namespace App::PageProbe {

namespace {
constexpr size_t KeptFrames = 600;

struct State {
    int frames = 0;
    int ends = 0;
    int wins = 0;
    int loads = 0;
    double frameStart = 0;
    double firstLevelFrameMs = 0;
    std::vector<double> frameMs;  // a ring of the last KeptFrames
    // The slot the next frame time goes to. Once the ring is full, this is also the oldest entry.
    size_t next = 0;
    // Holds the JSON text after an exported function returns, because the caller gets a bare
    // pointer into it. Both answering functions share it, so a pointer is good only until the next
    // call; the Module wrappers copy the text at once.
    std::string answer;

    void OnEnd(const Game::EventGameEnd& e) {
        ++ends;
        if (e.isWin()) ++wins;
    }
    void OnLevelLoaded(const Game::EventLevelLoaded&) { ++loads; }
};
// Allocated once and not deleted, so the bus handlers bound to its address stay valid as long as
// the page runs.
State& S() {
    static State& s = *new State;
    return s;
}

// Canvas pixels from the top-left, as the page's touches measure them.
nlohmann::json FromTop(Engine::Vector2 p) {
    // Engine positions count y from the bottom: on a canvas 960 high, y = 100 becomes 860. The
    // braces make a JSON array of two numbers.
    return {p.x, static_cast<float>(Engine::Screen::height()) - p.y};
}

// Null both outside the game scene and while the manager has no current level; callers have to
// check.
Game::Level* ReadyLevel() {
    auto* manager = Engine::SceneManager::FindObjectOfType<Game::LevelManager>();
    return manager ? manager->currentLevel() : nullptr;
}

nlohmann::json Hint() {
    nlohmann::json points = nlohmann::json::array();
    Engine::Camera* camera = Engine::Camera::main();
    Game::Level* level = ReadyLevel();
    if (!camera || !level) return points;
    for (const Engine::Vector3& world : Game::Strokes::Hint(level)) {
        Engine::Vector3 s = camera->WorldToScreenPoint(world);
        points.push_back(FromTop({s.x, s.y}));
    }
    return points;
}

// The drawn line's stored points, in world units.
nlohmann::json Line() {
    nlohmann::json points = nlohmann::json::array();
    if (auto* line = Engine::SceneManager::FindObjectOfType<Game::DrawLine>())
        for (const Engine::Vector3& p : line->positions()) points.push_back({p.x, p.y});
    return points;
}

nlohmann::json Advert() {
    auto showing = Engine::Services::AdNetwork::showing();
    if (!showing) return nullptr;
    return {{"closable", showing->closable}, {"secondsLeft", showing->secondsLeft}};
}

nlohmann::json Collect() {
    auto* view = Engine::SceneManager::FindObjectOfType<Game::ViewLevelComplete>();
    // The popup is asked first whether it takes choices, so a button that is merely present gives
    // null.
    Engine::Button* button = view && view->takesChoices() ? view->collectButton() : nullptr;
    if (!button || !button->isActiveAndEnabled()) return nullptr;
    auto* rect = dynamic_cast<const Engine::RectTransform*>(button->transform());
    if (!rect) return nullptr;
    // Canvases are laid out before the rectangle is read, so the centre matches the current
    // layout. With x = 100 and width 80, the centre is at 140.
    Engine::EventSystem::LayoutCanvases();
    Engine::Rect r = rect->screenRect();
    return FromTop({r.x + r.width / 2, r.y + r.height / 2});
}
}  // namespace

void Install() {
    KilnFramework::Runtime::StaticBus<Game::EventGameEnd>::Subscribe({&S(), &State::OnEnd});
    KilnFramework::Runtime::StaticBus<Game::EventLevelLoaded>::Subscribe({&S(), &State::OnLevelLoaded});
    // The page counts levels from 1 and the exported function from 0, so pawloPlayLevel(3) passes
    // 2.
    EM_ASM({
        Module['pawloProbe'] = function() { return JSON.parse(UTF8ToString(_pawlo_probe())); };
        Module['pawloFrameTimes'] = function() { return JSON.parse(UTF8ToString(_pawlo_frame_times())); };
        Module['pawloPlayLevel'] = function(level) { _pawlo_play_level(level - 1); };
    });
}

void FrameStarts() {
    S().frameStart = emscripten_get_now();
}

void FrameEnds() {
    State& s = S();
    double now = emscripten_get_now();
    ++s.frames;
    // The first 600 frames are appended while `next` advances with them and wraps to 0. Frame 601
    // then overwrites slot 0, the oldest.
    if (s.frameMs.size() < KeptFrames)
        s.frameMs.push_back(now - s.frameStart);
    else
        s.frameMs[s.next] = now - s.frameStart;
    s.next = (s.next + 1) % KeptFrames;
    // Zero stands for "not seen yet", so the time is taken once, at the first frame that ends with
    // a current level.
    if (s.firstLevelFrameMs == 0 && ReadyLevel()) s.firstLevelFrameMs = now;
}

}  // namespace App::PageProbe

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* pawlo_probe() {
    using namespace App::PageProbe;
    State& s = S();
    Engine::Scene* scene = Engine::SceneManager::activeScene();
    auto* manager = Engine::SceneManager::FindObjectOfType<Game::LevelManager>();
    // The level and coins are read from DataMaster only when a LevelManager exists; elsewhere they
    // are reported as 0.
    bool inGame = manager != nullptr;
    nlohmann::json answer = {
        {"scene", scene ? scene->name() : ""},
        {"level", inGame ? Game::DataMaster::levelIndex() + 1 : 0},
        {"levels", manager ? manager->levelCount() : 0},
        {"coins", inGame ? Game::DataMaster::resourceCoin() : 0},
        {"frames", s.frames},
        {"paused", Engine::Application::isPaused()},
        {"drawable", {Engine::Screen::width(), Engine::Screen::height()}},
        {"hint", Hint()},
        {"collect", Collect()},
        {"advert", Advert()},
        {"line", Line()},
        {"ends", s.ends},
        {"wins", s.wins},
        {"loads", s.loads},
        {"firstLevelFrameMs", s.firstLevelFrameMs},
    };
    s.answer = answer.dump();
    return s.answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* pawlo_frame_times() {
    using namespace App::PageProbe;
    State& s = S();
    nlohmann::json times = nlohmann::json::array();
    size_t n = s.frameMs.size();
    // After 605 frames `next` is 5, so the order is slots 5 to 599, then 0 to 4. With no frames
    // the loop does not run, and the modulo never meets a zero.
    size_t first = n < KeptFrames ? 0 : s.next;
    for (size_t i = 0; i < n; ++i) times.push_back(s.frameMs[(first + i) % n]);
    s.answer = times.dump();
    return s.answer.c_str();
}

// Asked for inside a frame's update, as the game's own reloads are, so the old level is gone
// before the next physics step.
EMSCRIPTEN_KEEPALIVE void pawlo_play_level(int index) {
    auto* manager = Engine::SceneManager::FindObjectOfType<Game::LevelManager>();
    if (!manager || index < 0 || index >= manager->levelCount()) return;
    // The index changes at once but the reload comes later, so a probe in between can report the
    // new number with the old level still standing. A rise in `loads` shows that a level has
    // loaded.
    Game::DataMaster::levelIndex(index);
    Engine::Tweens::DelayedCall(
        0, [] { KilnFramework::Runtime::StaticBus<Game::EventLevelReload>::Post(); }, false);
}
}
