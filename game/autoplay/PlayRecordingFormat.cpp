/*
 * Converts a PlayRecording to JSON text and back, and moves that text to and from files. Writing
 * builds the text by hand around small JSON dumps. Reading goes through a size limit on the file,
 * a bounded parse and then a check of each value before it is narrowed to the type the recording
 * stores. The first check that fails ends the reading with a reason, so a caller gets a whole
 * recording or none.
 */
#include "game/autoplay/PlayRecording.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include "engine/core/content/BoundedJson.h"
#include "engine/core/content/OutsideFile.h"
#include "engine/storage/Storage.h"

namespace Game {

using Json = nlohmann::ordered_json;

namespace {
// FromJson accepts exactly this name and version, so changing either one makes existing files
// unreadable.
constexpr const char* kFormat = "pawlo-play";
constexpr int kVersion = 1;
// The file and the parse are held to the event cap before the events are read: an event is about
// 90 bytes and 6 values as the recorder writes it.
constexpr size_t kMaxFileBytes = 20 * 1024 * 1024;
// Six values per event are the event object and its five members; the 32 leave room for the
// header. At 200,000 events that makes 1,200,032 values, and about 18 million bytes, which fits
// the file limit.
constexpr Engine::BoundedJson::Limits kLimits{8, 64, PlayRecording::kMaxEvents * 6 + 32};
constexpr int kMaxPointer = 63;

const char* PhaseName(PlayEvent::Phase p) {
    switch (p) {
        case PlayEvent::Phase::Down:
            return "down";
        case PlayEvent::Phase::Up:
            return "up";
        default:
            return "move";
    }
}

// The inverse of PhaseName; a name added there must be added here too. Case matters, and an
// unknown name gives none.
std::optional<PlayEvent::Phase> PhaseFromName(const std::string& s) {
    if (s == "down") return PlayEvent::Phase::Down;
    if (s == "move") return PlayEvent::Phase::Move;
    if (s == "up") return PlayEvent::Phase::Up;
    return std::nullopt;
}

// A member of an object, or null when it is missing or `object` is no object (a const lookup of a
// missing key is not allowed).
const Json& Member(const Json& object, const char* key) {
    // Static, so the returned reference stays valid after the call.
    static const Json none;
    // On a value that is not an object, find answers end(), so the same line covers both cases.
    auto it = object.find(key);
    return it == object.end() ? none : *it;
}
}  // namespace

std::string PlayRecording::ToJson() const {
    // One event per line keeps the file small and easy to read or diff.
    std::ostringstream out;
    // The ordered JSON type keeps the members in the order they are set here.
    Json head;
    head["format"] = kFormat;
    head["version"] = kVersion;
    head["levelIndex"] = levelIndex;
    head["seed"] = seed;
    std::string h = head.dump();
    // Cuts the closing brace off the header so that the events can follow as one more member; the
    // "]}" at the end closes the list and the object.
    out << h.substr(0, h.size() - 1) << ",\n \"events\": [";
    for (size_t i = 0; i < events.size(); ++i) {
        const PlayEvent& e = events[i];
        Json j;
        j["frame"] = e.frame;
        j["pointer"] = e.pointer;
        j["phase"] = PhaseName(e.phase);
        j["x"] = e.world.x;
        j["y"] = e.world.y;
        // The comma goes before each event but the first, so no trailing comma is left. Without
        // events the list is still valid JSON.
        out << (i ? ",\n  " : "\n  ") << j.dump();
    }
    out << "\n ]}\n";
    return out.str();
}

std::optional<PlayRecording> PlayRecording::FromJson(const std::string& text, std::string& error) {
    Json doc;
    std::string parseError;
    if (!Engine::BoundedJson::ParseText(text, kLimits, doc, parseError)) {
        error = "not a JSON object within the limits of a recorded play (" + parseError + ")";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    // A missing member reads as null, which equals neither value, so it is refused here as well.
    if (Member(doc, "format") != kFormat || Member(doc, "version") != kVersion) {
        error = std::string("not a recorded play (format \"") + kFormat + "\", version " +
                std::to_string(kVersion) + ")";
        return std::nullopt;
    }
    PlayRecording r;
    const Json& level = Member(doc, "levelIndex");
    const Json& seed = Member(doc, "seed");
    // The type is tested first because get throws on a value such as a string. A number written as
    // 2.0 is refused too, as it is not stored as an integer.
    if (!level.is_number_integer() || level.get<int64_t>() < 0 || level.get<int64_t>() > 100000) {
        error = "levelIndex must be a whole number from 0";
        return std::nullopt;
    }
    // Compared in 64 bits, since the top of the seed's range does not fit a signed 32-bit int.
    if (!seed.is_number_integer() || seed.get<int64_t>() < 0 || seed.get<int64_t>() > 4294967295LL) {
        error = "seed must be a whole number from 0 to 4294967295";
        return std::nullopt;
    }
    r.levelIndex = level.get<int>();
    r.seed = seed.get<uint32_t>();
    const Json& events = Member(doc, "events");
    // An empty list is accepted; a missing one reads as null and is refused.
    if (!events.is_array() || events.size() > kMaxEvents) {
        error = "events must be a list of at most " + std::to_string(kMaxEvents) + " events";
        return std::nullopt;
    }
    int lastFrame = 0;
    for (size_t i = 0; i < events.size(); ++i) {
        const Json& e = events[i];
        std::string where = "event " + std::to_string(i) + ": ";
        const Json &f = Member(e, "frame"), &id = Member(e, "pointer"), &name = Member(e, "phase");
        const Json &jx = Member(e, "x"), &jy = Member(e, "y");
        if (!f.is_number_integer() || !id.is_number_integer() || !name.is_string() || !jx.is_number() ||
            !jy.is_number()) {
            error = where + "needs frame, pointer, phase, x and y";
            return std::nullopt;
        }
        PlayEvent ev;
        // Read wide first: the range checks below must see the full value, as narrowing could
        // bring a far too large number back into range.
        int64_t frame = f.get<int64_t>(), pointer = id.get<int64_t>();
        double x = jx.get<double>(), y = jy.get<double>();
        auto phase = PhaseFromName(name.get<std::string>());
        // Equal frames are fine, as a tap can put Down and Up in one frame, but after frame 9 a
        // frame 8 is refused. Feed walks the list once with a single index, and lastFrame() takes
        // the last event's frame as the end, so both need this order. As lastFrame starts at 0,
        // negative frames fail here too.
        if (frame < lastFrame || frame > kMaxFrame) {
            error = where + "frames must not go back and stay within " + std::to_string(kMaxFrame);
            return std::nullopt;
        }
        if (pointer < -1 || pointer > kMaxPointer) {
            error = where + "pointer must be -1 (mouse) or a touch from 0 to " + std::to_string(kMaxPointer);
            return std::nullopt;
        }
        if (!phase) {
            error = where + "phase must be down, move or up";
            return std::nullopt;
        }
        // The finite test is needed beside the range test, because comparisons with NaN are false
        // and would let it through.
        if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e6 || std::fabs(y) > 1e6) {
            error = where + "x and y must be finite world positions";
            return std::nullopt;
        }
        ev.frame = static_cast<int>(frame);
        ev.pointer = static_cast<int>(pointer);
        ev.phase = *phase;
        ev.world = {static_cast<float>(x), static_cast<float>(y)};
        lastFrame = ev.frame;
        r.events.push_back(ev);
    }
    return r;
}

// Errors from the parse get the path put in front, so the reason names the file. A missing file
// has its own message; other read failures pass on the reader's.
std::optional<PlayRecording> PlayRecording::Read(const std::filesystem::path& path, std::string& error) {
    auto read = Engine::OutsideFile::ReadText(path, kMaxFileBytes);
    if (!read) {
        error = read.missing() ? "cannot read " + path.string() + ": no such file" : read.message;
        return std::nullopt;
    }
    auto r = FromJson(read.data, error);
    if (!r) error = path.string() + ": " + error;
    return r;
}

bool PlayRecording::Write(const std::filesystem::path& path, std::string& error) const {
    std::string text = ToJson();
    // Turns an exception from the storage layer into the false and reason that callers expect.
    try {
        Engine::Storage::WriteAllBytes(path, Engine::Storage::Bytes(text.begin(), text.end()));
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

}  // namespace Game
