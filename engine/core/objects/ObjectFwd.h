#pragma once
// The object handle type without the rest of Object.h (for headers that only pass handles).
#include <cstdint>

namespace Engine {
namespace ObjectTable {
struct Handle;
}
using ObjectHandle = ObjectTable::Handle;
}  // namespace Engine
