#pragma once
// What a dog or a bee can touch: components of the touched object that implement these hear of
// the contact.
#include <algorithm>
#include <array>
#include <cstddef>
#include <typeinfo>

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

// The first component of the object that implements I, or null. Whether a component implements
// I follows from its type alone, and a failed cross-cast walks the type's whole class tree, for
// every component of every touched object on each contact: so the answer is kept per type (a
// few dozen types, in a fixed table that allocates nothing; past it, the cast answers) and only
// a component whose type implements I is cast. Main thread, like the contacts.
template <class I, class Object>
I* FindCollidable(Object* sceneObject) {
    if (!sceneObject) return nullptr;
    struct Known {
        const std::type_info* type;
        bool implements;
    };
    static std::array<Known, 48> known;
    static size_t knownCount = 0;
    for (auto& c : sceneObject->components()) {
        const std::type_info* type = &typeid(*c);
        const Known* k = std::find_if(known.begin(), known.begin() + knownCount,
                                      [type](const Known& e) { return e.type == type; });
        if (k == known.begin() + knownCount) {
            I* i = dynamic_cast<I*>(c.get());
            if (knownCount < known.size()) known[knownCount++] = {type, i != nullptr};
            if (i) return i;
        } else if (k->implements) {
            return dynamic_cast<I*>(c.get());
        }
    }
    return nullptr;
}

}  // namespace Game
