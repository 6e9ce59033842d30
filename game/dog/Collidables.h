#pragma once
// What a dog or a bee can touch: components of the touched object that implement these hear of
// the contact.

namespace Game {

class Pawlo;
class Bee;

class IPawloCollidable {
public:
    virtual ~IPawloCollidable() = default;
    virtual void OnPawloTrigger(Pawlo& pawlo) = 0;
    virtual void OnPawloContact(Pawlo& pawlo) = 0;
};

class IBeeCollidable {
public:
    virtual ~IBeeCollidable() = default;
    virtual void OnBeeContact(Bee& bee) = 0;
};

// The first component of the object that implements I, or null.
template <class I, class Object>
I* FindCollidable(Object* sceneObject) {
    if (!sceneObject) return nullptr;
    for (auto& c : sceneObject->components())
        if (auto* i = dynamic_cast<I*>(c.get())) return i;
    return nullptr;
}

}  // namespace Game
