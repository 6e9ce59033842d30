#include "engine/core/objects/Object.h"

namespace Engine {

namespace ObjectTable {
uint64_t releases = 0;
const Slot* slots = nullptr;
uint32_t slotCount = 0;

namespace {
struct Table {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used, so a default Handle resolves to nothing
    std::vector<uint32_t> free;
    size_t live = 0;
};
// Never destroyed: objects held by other statics (loaded templates and assets) may still be
// destroyed at exit, after every static made later than them, and they release their slot here.
Table& T() {
    static Table& t = *new Table;
    return t;
}
}  // namespace

Handle Acquire(Object* object) {
    Table& t = T();
    uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
        slots = t.slots.data();
        slotCount = static_cast<uint32_t>(t.slots.size());
    }
    t.slots[index].object = object;
    ++t.live;
    return {index, t.slots[index].generation};
}

void Release(Handle h) {
    Table& t = T();
    if (h.index == 0 || h.index >= t.slots.size()) return;
    Slot& s = t.slots[h.index];
    if (s.generation != h.generation) return;
    s.object = nullptr;
    ++s.generation;
    t.free.push_back(h.index);
    --t.live;
    ++releases;
}

size_t LiveCount() { return T().live; }
}  // namespace ObjectTable

Object::Object() : handle_(ObjectTable::Acquire(this)) {}

Object::~Object() { ObjectTable::Release(handle_); }

void Object::Destroy(Object* object) {
    if (!IsAlive(object) || object->destroyRequested_) return;
    object->destroyRequested_ = true;
    object->OnDestroyRequested();
    DestroyQueue::Push(object);
}

void Object::DestroyImmediate(Object* object) {
    if (!IsAlive(object)) return;
    object->destroyRequested_ = true;
    object->DestroyNow();
}

namespace {
std::vector<ObjectTable::Handle>& Queue() {
    static std::vector<ObjectTable::Handle> q;
    return q;
}
}  // namespace

void DestroyQueue::Push(Object* object) { Queue().push_back(object->handle()); }

void DestroyQueue::Flush() {
    // Destroying may request further destruction (hooks destroying other objects): loop until empty.
    auto& q = Queue();
    while (!q.empty()) {
        std::vector<ObjectTable::Handle> batch;
        batch.swap(q);
        for (auto h : batch) {
            if (Object* o = ObjectTable::Resolve(h)) o->DestroyNow();
        }
    }
}

bool DestroyQueue::Empty() { return Queue().empty(); }

}  // namespace Engine
