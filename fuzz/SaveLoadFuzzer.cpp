// Feeds arbitrary bytes to the loader of the game's save file. Loading must never crash, and a
// block that loads must save to a document that loads again.
#include <cstddef>
#include <cstdint>
#include "engine/core/logging/Log.h"
#include "engine/storage/BinarySerializer.h"
#include "game/data/DataMaster.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Engine::Debug::SetEchoToStderr(false), true);
    (void)quiet;
    Engine::BinarySerializer::Bytes bytes(data, data + size);
    auto loaded = Engine::BinarySerializer::Deserialize<Game::DataMaster>(bytes);
    if (loaded && !Engine::BinarySerializer::Deserialize<Game::DataMaster>(
                      Engine::BinarySerializer::Serialize(*loaded)))
        __builtin_trap();
    return 0;
}
