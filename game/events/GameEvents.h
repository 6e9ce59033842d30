#pragma once
// The game events: the gameplay components never call each other for the flow of a play; they
// post and hear these on the static buses. Payload-free events are posted with Post().
#include "framework/core/events/IEvent.h"

namespace Game {

class Level;

// A level object was just created (LevelManager).
class EventLevelLoaded : public KilnFramework::Runtime::IEvent {
public:
    explicit EventLevelLoaded(Level* level) : _level(level) {}
    Level* level() const { return _level; }

private:
    Level* _level;
};

// A piece of line was drawn: ink to spend (world units).
class EventDrawLine : public KilnFramework::Runtime::IEvent {
public:
    explicit EventDrawLine(float distance) : _distance(distance) {}
    float distance() const { return _distance; }

private:
    float _distance;
};

class EventInkEmpty : public KilnFramework::Runtime::IEvent {};
class EventDrawComplete : public KilnFramework::Runtime::IEvent {};
class EventPawloDie : public KilnFramework::Runtime::IEvent {};
class EventCountdownComplete : public KilnFramework::Runtime::IEvent {};

// The play ended, at most once per play.
class EventGameEnd : public KilnFramework::Runtime::IEvent {
public:
    explicit EventGameEnd(bool isWin) : _isWin(isWin) {}
    bool isWin() const { return _isWin; }

private:
    bool _isWin;
};

// Create the level at the stored level index.
class EventLevelReload : public KilnFramework::Runtime::IEvent {};

}  // namespace Game
