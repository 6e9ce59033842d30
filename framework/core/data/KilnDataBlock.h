#pragma once
// A persistent data block: one instance per concrete type T (T derives from KilnDataBlock<T>,
// is registered under its namespace-qualified name and has a parameterless constructor). The
// instance is loaded from the file named by that name the first time it is asked for, or made
// fresh when there is no readable file, and Init() runs on it either way. It is written whole
// when the application pauses (not on resume) and when it quits; nothing else saves it.
//
// Init() subscribes the block to AppCallbacks' pause and quit events (creating the callbacks
// object); subclasses call the base first, then fill the fields that are still absent. Delete()
// forgets the instance and deletes its file; the forgotten object is kept alive and stays
// subscribed, and since its handlers save the current instance, the next pause writes a fresh
// block. A failing save raises from the handler; AppCallbacks reports it in the log. Main thread.
#include <memory>
#include <vector>
#include "engine/core/reflection/TypeRegistry.h"
#include "framework/core/data/KilnDataHelper.h"
#include "framework/core/runtime/AppCallbacks.h"

namespace KilnFramework::Runtime {

template <class T>
class KilnDataBlock {
public:
    KilnDataBlock() = default;
    KilnDataBlock(const KilnDataBlock&) = delete;
    KilnDataBlock& operator=(const KilnDataBlock&) = delete;
    // Blocks are freed only at process exit, after the callbacks object is gone.
    virtual ~KilnDataBlock() = default;

    static T& instance() {
        if (s_instance) return *s_instance;
        s_instance = KilnDataHelper::Load<T>(FileName());
        if (!s_instance) s_instance = std::make_unique<T>();
        s_instance->Init();
        return *s_instance;
    }

    static void Save() { KilnDataHelper::Save<T>(instance(), FileName()); }

    static void Delete() {
        if (s_instance) s_forgotten.push_back(std::move(s_instance));
        KilnDataHelper::Delete(FileName());
    }

    // The save file's name: the registered name of T.
    static std::string FileName() { return Engine::TypeRegistry::NameOf<T>(); }

    virtual void Init() {
        // During quit the callbacks object is gone; the quit save has happened by then.
        AppCallbacks* callbacks = AppCallbacks::instance();
        if (!callbacks) return;
        callbacks->eventApplicationPause.Subscribe({this, &KilnDataBlock::AppCallbacks_ApplicationOnPause});
        callbacks->eventApplicationQuit.Subscribe({this, &KilnDataBlock::AppCallbacks_ApplicationOnQuit});
    }

    void AppCallbacks_ApplicationOnPause(bool paused) {
        if (paused) Save();
    }
    void AppCallbacks_ApplicationOnQuit() { Save(); }

protected:
    static inline std::unique_ptr<T> s_instance;

private:
    static inline std::vector<std::unique_ptr<T>> s_forgotten;
};

}  // namespace KilnFramework::Runtime
