#pragma once
// The binary object serializer of save files: a registered record becomes a CBOR document
// {"type": <registered name>, <field>: <value>, ...} written field by field through the type
// registry (a float that is not finite is written as null); reading restores fields by name and
// leaves every field the document does not hold as the fresh object has it (absent for
// std::optional and std::shared_ptr fields), so the owner can fill in defaults. Unknown fields
// (from a newer build) are skipped, and so is a field that cannot be read (the wrong shape, a
// number it cannot hold): it too stays as the fresh object has it, while the other fields load.
//
// Deserialize answers none for anything that is not such a document: garbage, truncated bytes,
// another type, nesting deeper than kMaxDepth. It never throws. Main thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "engine/core/content/LoadContext.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace Engine {

class BinarySerializer {
public:
    using Bytes = std::vector<uint8_t>;
    static constexpr int kMaxDepth = 64;

    template <class T>
    static Bytes Serialize(const T& object) {
        return ToCbor(Info<T>(), &object);
    }

    template <class T>
    static std::unique_ptr<T> Deserialize(const Bytes& bytes) {
        const TypeInfo* info = TypeRegistry::Of<T>();
        if (!info) return nullptr;
        try {
            Json doc;
            if (!ParseDocument(bytes, info->name, doc)) return nullptr;
            auto object = std::make_unique<T>();
            const T fresh{};
            ReadInto(*info, object.get(), &fresh, doc);
            return object;
        } catch (...) {
            return nullptr;
        }
    }

    // The parsed document when `bytes` is a well-formed document of the named type.
    static bool ParseDocument(const Bytes& bytes, const std::string& typeName, Json& out);

private:
    template <class T>
    static const TypeInfo& Info() {
        const TypeInfo* info = TypeRegistry::Of<T>();
        if (!info) throw std::logic_error(std::string("save type not registered: ") + typeid(T).name());
        return *info;
    }
    static Bytes ToCbor(const TypeInfo& info, const void* object);
    static void ReadInto(const TypeInfo& info, void* object, const void* fresh, const Json& doc);
};

}  // namespace Engine
