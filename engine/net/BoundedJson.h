#pragma once
// Reads JSON text from a server into the client's order-keeping JSON value in time linear in the
// text, and refuses text that holds more than a client needs: nesting deeper than kMaxJsonDepth
// or more than kMaxJsonValues values in all (members and elements count one each). The library's
// own reader looks up every member among those before it, so an object of 100,000 members took
// seconds; here a member is placed at once, and a repeated name (whose last value wins, at the
// place of the first, as the library does) is found through an index once an object is large.
// Pure function: any thread.
#include <string_view>
#include "engine/net/JsonEncoder.h"

namespace Engine::Net {

inline constexpr std::size_t kMaxJsonValues = 50000;

// Throws std::runtime_error naming what was wrong: a syntax error, the depth or the count.
Json ParseBoundedJson(std::string_view text);
// As above, but answers a discarded value instead of throwing.
Json ParseBoundedJsonOrDiscard(std::string_view text);

}  // namespace Engine::Net
