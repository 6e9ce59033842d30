/*
 * Draws the showing advert and the banner over the game, and takes the input that belongs to them.
 * Two systems do the work in each frame: Prepare, in the input phase, stores a fresh Layout in the
 * shared State, sets Filter and gives the camera its insets; Draw, in the render phase, works from
 * a layout of its own. Filter judges events by the stored layout, so Prepare must run before the
 * events are handed out. Both layouts come from Compute, which keeps the drawn buttons and the
 * areas that answer a press the same.
 */
#include "app/AdOverlay.h"

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>
#include "engine/core/math/Rect.h"
#include "engine/core/runtime/Application.h"
#include "engine/core/runtime/Input.h"
#include "engine/core/runtime/Runtime.h"
#include "engine/render/assets/Font.h"
#include "engine/render/components/Camera.h"
#include "engine/render/queue/RenderQueue.h"
#include "engine/services/AdNetwork.h"

namespace App::AdOverlay {

namespace {
using Engine::Color;
using Engine::Rect;
using Engine::Vector2;
using Engine::Services::AdNetwork;
using Engine::Services::AdPosition;

// Above every canvas.
constexpr int kSortingOrder = 1 << 24;

// None also stands for a press on the bare panel, which is remembered like the others.
enum class Control { None, Close, Skip };

// Where everything is this frame, in screen pixels from the bottom-left.
struct Layout {
    std::optional<AdNetwork::ShowingAdvert> advert;
    // Filled in even when no advert shows; closable and skippable decide whether the buttons
    // count.
    Rect close, skip;
    std::optional<Rect> banner;  // the banner itself
    Rect strip;                  // the band it reserves (empty for a centred banner)
    // At most one of these is above zero, as there is one banner; a centred one leaves both at 0.
    float insetBottom = 0, insetTop = 0;
};

struct State {
    // Ids from AddSystem; not empty means installed.
    std::vector<int> systems;
    Layout layout;
    // What the last Prepare found, kept to notice the frame in which an advert appears.
    bool covering = false;
    std::map<int, Control> pressed;  // pointers pressed on the full-screen panel
    std::set<int> onBanner;          // pointers pressed on the banner
};
State& S() {
    static State s;
    return s;
}

Layout Compute() {
    Layout l;
    float w = static_cast<float>(Engine::Screen::width()), h = static_cast<float>(Engine::Screen::height());
    l.advert = AdNetwork::showing();
    // y runs upwards, so this is near the top right: on a 1000 x 2000 screen it spans x 640 to 960
    // and y 1780 to 1920.
    l.close = Rect(w * 0.64f, h * 0.89f, w * 0.32f, h * 0.07f);
    l.skip = Rect(w * 0.2f, h * 0.1f, w * 0.6f, h * 0.08f);
    if (auto banner = AdNetwork::visibleBanner()) {
        // Cut to the screen, so that w - bw and h - bh below cannot go negative.
        float bw = std::min(static_cast<float>(banner->size.x), w),
              bh = std::min(static_cast<float>(banner->size.y), h);
        bool top = banner->position == AdPosition::Top || banner->position == AdPosition::TopLeft ||
                   banner->position == AdPosition::TopRight;
        bool left = banner->position == AdPosition::TopLeft || banner->position == AdPosition::BottomLeft;
        bool right = banner->position == AdPosition::TopRight || banner->position == AdPosition::BottomRight;
        // With a 320 px banner on a 1080 px screen: 0 at the left, 760 at the right, 380 in the
        // middle.
        float x = left ? 0 : right ? w - bw : (w - bw) * 0.5f;
        if (banner->position == AdPosition::Center) {
            l.banner = Rect(x, (h - bh) * 0.5f, bw, bh);
        } else {
            float y = top ? h - bh : 0;
            l.banner = Rect(x, y, bw, bh);
            // As wide as the screen even when the banner is narrower, so presses beside the banner
            // are kept from the game too.
            l.strip = Rect(0, y, w, bh);
            (top ? l.insetTop : l.insetBottom) = bh;
        }
    }
    return l;
}

// Tests the same two flags that Draw uses for its buttons, so a button that is not drawn cannot be
// pressed.
Control ControlAt(const Layout& l, Vector2 p) {
    if (!l.advert) return Control::None;
    if (l.advert->closable && l.close.Contains(p)) return Control::Close;
    if (l.advert->skippable && l.skip.Contains(p)) return Control::Skip;
    return Control::None;
}

// Sees every input event before the game (Input::SetFilter); answers whether the overlay takes it.
bool Filter(const Engine::InputEvent& e) {
    using Kind = Engine::InputEvent::Kind;
    State& s = S();
    const Layout& l = s.layout;
    if (l.advert) {
        if (e.kind == Kind::Key && e.keyDown && e.key == Engine::KeyCode::Escape) AdNetwork::CloseShowing();
        // A press that hits no button is stored as None, so sliding onto a button and letting go
        // there does nothing.
        if (e.kind == Kind::PointerDown) s.pressed[e.pointerId] = ControlAt(l, e.position);
        if (e.kind == Kind::PointerUp) {
            auto it = s.pressed.find(e.pointerId);
            Control released = ControlAt(l, e.position);
            // Press and release must be on the same control. A press made before Close was offered
            // is stored as None and does not match a release on Close; a pointer with no entry is
            // ignored.
            if (it != s.pressed.end() && it->second == released) {
                if (released == Control::Close) AdNetwork::CloseShowing();
                if (released == Control::Skip) AdNetwork::SkipShowing();
            }
            if (it != s.pressed.end()) s.pressed.erase(it);
        }
        return true;
    }
    if (e.kind == Kind::Key) return false;
    if (e.kind == Kind::PointerDown && l.banner &&
        (l.banner->Contains(e.position) || l.strip.Contains(e.position))) {
        // Remembered so that the pointer's later moves and its release are taken as well, even
        // when it has slid off the banner.
        s.onBanner.insert(e.pointerId);
        return true;
    }
    // A pointer pressed elsewhere stays the game's, even when dragged across the banner.
    if (!s.onBanner.count(e.pointerId)) return false;
    if (e.kind == Kind::PointerUp) s.onBanner.erase(e.pointerId);
    return true;
}

// Before the frame's input is applied: what shows now decides what the filter takes and how
// much of the screen the world view may use.
void Prepare() {
    State& s = S();
    s.layout = Compute();
    bool covering = s.layout.advert.has_value();
    // Only in the frame the advert appears: from here on Filter takes the releases, so the game
    // would never see the end of a press it was holding.
    if (covering && !s.covering) Engine::Input::CancelPointers();
    // A pointer still down when the advert goes must not leave its press behind for the next
    // advert.
    if (!covering) s.pressed.clear();
    s.covering = covering;
    Engine::Input::SetFilter(&Filter);
    // Set in every frame, so the zeros of a layout without a banner give the world view its full
    // height back.
    Engine::Camera::SetScreenInsets(s.layout.insetBottom, s.layout.insetTop);
}

// Text larger than the box is not cut; it sticks out equally on both sides.
void Label(Engine::RenderQueue& q, Engine::Font* font, const std::string& text, int size, Rect box,
           Color color) {
    Engine::Vector2Int m = font->Measure(text, size);
    Vector2 at(box.center().x - static_cast<float>(m.x) * 0.5f,
               box.center().y - static_cast<float>(m.y) * 0.5f);
    q.SubmitText(Engine::DrawKey::Screen(kSortingOrder), font, text, size, at, color);
}

void Button(Engine::RenderQueue& q, Engine::Font* font, const std::string& text, Rect box, Color fill,
            Color ink) {
    q.SubmitQuad(Engine::DrawKey::Screen(kSortingOrder), nullptr, box, Rect(0, 0, 1, 1), fill);
    // The fraction is cut: a 150 px high button gets text of size 67.
    Label(q, font, text, static_cast<int>(box.height * 0.45f), box, ink);
}

void Draw() {
    Engine::RenderQueue& q = Engine::RenderQueue::current();
    if (!q.active()) return;
    Layout l = Compute();  // this frame's seconds left
    Engine::Font* font = Engine::Font::Default();
    float w = static_cast<float>(Engine::Screen::width()), h = static_cast<float>(Engine::Screen::height());
    const Engine::DrawKey key = Engine::DrawKey::Screen(kSortingOrder);
    const Color white = Color::white(), dark(0.07f, 0.08f, 0.1f, 1), amber(1, 0.76f, 0.03f, 1);

    if (l.banner) {
        // A centred banner has no strip, so its width is still 0 and no band is drawn.
        if (l.strip.width > 0)
            q.SubmitQuad(key, nullptr, l.strip, Rect(0, 0, 1, 1), Color(0.15f, 0.2f, 0.22f, 1));
        q.SubmitQuad(key, nullptr, *l.banner, Rect(0, 0, 1, 1), amber);
        Label(q, font, "Advert", static_cast<int>(l.banner->height * 0.45f), *l.banner, dark);
    }
    if (!l.advert) return;
    const AdNetwork::ShowingAdvert& ad = *l.advert;
    bool rewarded = ad.kind == Engine::Services::AdKind::Rewarded;
    q.SubmitQuad(key, nullptr, Rect(0, 0, w, h), Rect(0, 0, 1, 1), Color(0.07f, 0.09f, 0.12f, 0.97f));
    Label(q, font, "Advert", static_cast<int>(h * 0.08f), Rect(0, h * 0.58f, w, h * 0.12f), white);
    Label(q, font, rewarded ? "Watch to the end for the reward" : "Interstitial",
          static_cast<int>(h * 0.025f), Rect(0, h * 0.52f, w, h * 0.05f), Color(0.7f, 0.75f, 0.8f, 1));
    // Rounded up, so 4.2 seconds left reads "5 s" and 0 appears only when no time is left. An
    // interstitial that may be closed has an empty status, which is skipped below.
    std::string status = ad.closable ? (rewarded ? "Reward earned" : "")
                                     : std::to_string(static_cast<int>(std::ceil(ad.secondsLeft))) + " s";
    if (!status.empty())
        Label(q, font, status, static_cast<int>(h * 0.05f), Rect(0, h * 0.42f, w, h * 0.08f), amber);
    if (ad.closable) Button(q, font, "Close", l.close, white, dark);
    if (ad.skippable) Button(q, font, "Skip (no reward)", l.skip, Color(0.27f, 0.35f, 0.39f, 1), white);
}
}  // namespace

// A second call before Uninstall changes nothing, not even the interactive setting.
void Install(bool interactive) {
    State& s = S();
    if (!s.systems.empty()) return;
    AdNetwork::SetInteractive(interactive);
    s.systems.push_back(Engine::Runtime::AddSystem(Engine::Phase::Input, 500, Prepare));
    s.systems.push_back(
        Engine::Runtime::AddSystem(Engine::Phase::Render, Engine::RenderOrder::Screen + 500, Draw));
}

void Uninstall() {
    State& s = S();
    for (int id : s.systems) Engine::Runtime::RemoveSystem(id);
    // Only after the loop, which needs the ids. Emptying the list is also what lets Install work
    // again.
    s = State{};
    AdNetwork::SetInteractive(false);
    Engine::Input::SetFilter(nullptr);
    // Prepare no longer runs to clear the insets, so a banner's band would otherwise stay
    // reserved.
    Engine::Camera::SetScreenInsets(0, 0);
}

}  // namespace App::AdOverlay
