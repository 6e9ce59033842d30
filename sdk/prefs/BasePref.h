#pragma once
// A record of the SDK kept in the engine's preference store, enciphered (EncryptUtils): the key
// is Encrypt(<Pref name>), the value Encrypt(<the record as compact JSON>). Each record class T
// derives from BasePref<T>, registers itself with a Pref attribute and its JsonFields, and is a
// lazily loaded singleton:
//
//   class RemotePref : public BasePref<RemotePref> { ... };
//   RemotePref::Instance().LaunchCount += 1;
//   RemotePref::Instance().Save();
//
// Instance loads the record on first use and keeps it for the life of the process (the object
// lives until static destruction; callers may hold the reference). Nothing stored (or an empty
// value) gives a fresh record, whose Init() then runs once. A stored value that does not decipher
// or does not read as the record gives a fresh record too: one warning names the record and the
// reason (never the stored text), Init() runs, and the next Save() overwrites the bad value, so
// the install is never stuck with it. Members missing from the JSON keep the constructor's
// values. Unload() drops the loaded record. Save() writes the loaded record (whichever instance it is called
// on) and asks the store to write its file, which raises std::system_error when it cannot. A class without a
// Pref name raises std::logic_error from both. Main thread.
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include "engine/core/logging/Log.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/storage/PlayerPrefs.h"
#include "sdk/config/JsonFields.h"
#include "sdk/prefs/EncryptUtils.h"
#include "sdk/prefs/Pref.h"

namespace Orvane::Core::Pref {

template <class T>
class BasePref {
public:
    virtual ~BasePref() = default;

    static T& Instance();
    // Forgets the loaded record, so that the next Instance reads the store again, as a new
    // process would (after the data folder changed, for one). References to it dangle.
    static void Unload() { mInstance.reset(); }
    void Save() const;
    // Runs once when the record is created fresh because nothing readable was stored.
    virtual void Init() {}

private:
    struct Key {
        std::string name;    // the Pref name, for messages
        std::string stored;  // its enciphered form: the preference key
    };
    static const Key& prefName();
    static inline std::unique_ptr<T> mInstance;
};

template <class T>
const typename BasePref<T>::Key& BasePref<T>::prefName() {
    static const Key key = [] {
        const Engine::TypeInfo* info = Engine::TypeRegistry::Of<T>();
        const Pref* pref = info ? info->Attribute<Pref>() : nullptr;
        if (!pref)
            throw std::logic_error(Engine::TypeRegistry::NameOf<T>() +
                                   " has no Pref name to be stored under");
        return Key{pref->Name, EncryptUtils::Encrypt(pref->Name)};
    }();
    return key;
}

template <class T>
T& BasePref<T>::Instance() {
    if (mInstance) return *mInstance;
    const Key& key = prefName();
    std::string stored = Engine::PlayerPrefs::GetString(key.stored);
    auto record = std::make_unique<T>();
    bool fresh = stored.empty();
    if (!fresh) {
        std::string reason;
        try {
            JsonField<T>::Read(OrderedJson::parse(EncryptUtils::Decrypt(stored)), *record, {});
        } catch (const nlohmann::json::exception&) {
            reason = "the deciphered value is not JSON";  // the parser's message quotes the text
        } catch (const std::exception& e) {
            reason = e.what();
        }
        if (!reason.empty()) {
            Engine::Debug::LogWarning("Pref " + key.name + ": the stored record cannot be read (" + reason +
                                      "); a fresh record replaces it at the next save");
            record = std::make_unique<T>();
            fresh = true;
        }
    }
    mInstance = std::move(record);
    if (fresh) mInstance->Init();
    return *mInstance;
}

template <class T>
void BasePref<T>::Save() const {
    if (!mInstance) return;
    Engine::PlayerPrefs::SetString(prefName().stored, EncryptUtils::Encrypt(ToCompactJsonText(*mInstance)));
    Engine::PlayerPrefs::Save();
}

}  // namespace Orvane::Core::Pref
