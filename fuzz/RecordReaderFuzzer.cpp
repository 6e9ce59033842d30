// Feeds arbitrary JSON documents to the reader of every record the session server sends (and of
// the stored session record): each either reads or raises JsonFieldError, whose message holds no
// raw control character; a record that reads is written back, and reading that writes it the
// same again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include "sdk/config/JsonFields.h"
#include "session/message/ServerMessages.h"
#include "session/prefs/RemotePref.h"

namespace {
using namespace com::orvane::sdk::message;
using Orvane::OrderedJson;

void CheckText(std::string_view text) {
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) __builtin_trap();
}

template <class R>
void ReadAndRoundTrip(const OrderedJson& document) {
    R record;
    try {
        record = Orvane::ReadJson<R>(document);
    } catch (const Orvane::JsonFieldError& e) {
        CheckText(e.what());
        return;
    }
    OrderedJson written = Orvane::JsonField<R>::Write(record);
    OrderedJson again = Orvane::JsonField<R>::Write(Orvane::ReadJson<R>(written));
    if (written != again) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    OrderedJson document =
        OrderedJson::parse(std::string_view(reinterpret_cast<const char*>(data), size), nullptr,
                           /*allow_exceptions=*/false);
    if (document.is_discarded()) return 0;
    ReadAndRoundTrip<SCInitSession>(document);
    ReadAndRoundTrip<SCGameSession>(document);
    ReadAndRoundTrip<SCLeaderBoard>(document);
    ReadAndRoundTrip<SCMyRank>(document);
    ReadAndRoundTrip<SCRangeBoard>(document);
    ReadAndRoundTrip<SCRankNotify>(document);
    ReadAndRoundTrip<SCUpdateRank>(document);
    ReadAndRoundTrip<SCUserInfo>(document);
    ReadAndRoundTrip<RemotePref>(document);
    return 0;
}
