#pragma once
// The game's one-time start-up, run once a run when the first scene has finished loading: on a
// phone the frame rate is capped at the smaller of the display's refresh rate and 60 with
// vertical sync off (desktops keep theirs), and the stored remove-adverts flag is copied into the
// advert facade and kept in step with it for the rest of the run. Main thread.
namespace Game {

class GameMasterInit {
public:
    static void RuntimeInit();
    static void InitRemoveAd();
};

}  // namespace Game
