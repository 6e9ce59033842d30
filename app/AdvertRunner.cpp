/*
 * Asks for adverts one at a time from a frame loop and tallies two independent records of the run:
 * the callbacks it gets back, and the lines the advert network adds to its trace file. Callbacks
 * share the request table, the waiting flag and the time of the next request with the loop, so one
 * answer is what lets the next request go out. The trace's length is taken before the engine
 * starts and marks where this run's lines begin. The trace is read again only once the network is
 * idle and the runner has stopped.
 */
#include "app/AdvertRunner.h"

#include <cstdio>
#include <map>
#include <sstream>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>
#include "app/HeadlessRunner.h"
#include "engine/core/content/OutsideFile.h"
#include "engine/core/time/Time.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/ServiceDataFolder.h"
#include "engine/storage/Storage.h"
#include "sdk/ads/OrvaneAdsSdk.h"

namespace App {

namespace {
using Orvane::OrvaneAdsSdk;

constexpr double kSecondsBetweenRequests = 10;
constexpr int kStartFrames = 600;  // the splash's SDK start runs in its first frames

// One slot per request, found by its number, so a late or repeated answer still lands on the
// request it belongs to. The answers are counted rather than flagged, which is how a second answer
// shows.
struct Request {
    bool rewarded = false;
    int answers = 0;
    bool offMainThread = false;
};

// The trace's lines, read as every outside file is (a FIFO in its place would hold the run up).
std::vector<std::string> TraceLines(const std::string& path) {
    constexpr size_t kMaxTraceBytes = 256 * 1024 * 1024;
    auto read = Engine::OutsideFile::ReadText(path, kMaxTraceBytes);
    // A failed read is reported but does not end the run; the lines are split from whatever data
    // came back.
    if (read.failed()) std::fprintf(stderr, "pawlo: %s\n", read.message.c_str());
    std::vector<std::string> lines;
    std::istringstream in(read.data);
    for (std::string line; std::getline(in, line);) lines.push_back(std::move(line));
    return lines;
}

// The trace lines this run added (the file may hold earlier runs).
std::vector<nlohmann::json> TraceFrom(const std::string& path, size_t firstLine) {
    std::vector<nlohmann::json> lines;
    std::vector<std::string> text = TraceLines(path);
    // The index counts blank lines too, as LineCount does, so both agree on where a run starts. A
    // file no longer than firstLine gives no lines.
    for (size_t n = firstLine; n < text.size(); ++n) {
        if (text[n].empty()) continue;
        // With exceptions off, a broken line parses to a discarded value, which is not an object
        // and so is left out.
        auto doc = nlohmann::json::parse(text[n], nullptr, false);
        if (doc.is_object()) lines.push_back(std::move(doc));
    }
    return lines;
}

size_t LineCount(const std::string& path) { return TraceLines(path).size(); }
}  // namespace

int RunAdverts(int count, const std::string& dataDir) {
    if (!dataDir.empty()) Engine::Storage::SetDataDir(dataDir);
    if (!ClaimDataDirOrSay()) return 1;
    const std::string trace =
        Engine::Services::ServiceDataFolder::PathOf(Engine::Services::AdNetwork::TraceFile);
    // Must precede the start below, or trace lines written during the splash would be taken for an
    // earlier run's.
    const size_t traceStart = LineCount(trace);
    HeadlessRunner runner;
    if (!runner.Start() ||
        !runner.RunUntil([] { return OrvaneAdsSdk::adsManager() != nullptr; }, kStartFrames)) {
        std::fprintf(stderr, "pawlo: the SDK start installed no advert manager\n");
        return 1;
    }

    const auto mainThread = std::this_thread::get_id();
    std::vector<Request> requests(static_cast<size_t>(count));
    int notLoaded = 0, paced = 0, next = 0;
    bool waiting = false;
    double nextAt = 0;
    auto answered = [&](int i) {
        Request& r = requests[static_cast<size_t>(i)];
        ++r.answers;
        // Sticky: one answer from another thread marks the request for good, even if a later one
        // comes on the main thread.
        r.offMainThread |= std::this_thread::get_id() != mainThread;
        waiting = false;
        // The pause runs from the answer, not from the request: an advert answered at 42 s lets
        // the next one go at 52 s.
        nextAt = Engine::Time::unscaledTimeAsDouble() + kSecondsBetweenRequests;
    };
    // Generous: every request could take a full advert and its pause.
    const int maxFrames = static_cast<int>((count + 1) * 120 / HeadlessRunner::FrameTime);
    // For 3 requests the cap is 4 * 120 s at 60 frames a second, 28800 frames. A request that is
    // never answered keeps `waiting` set, so no other follows it and the loop runs to the cap.
    for (int frame = 0; frame < maxFrames && (next < count || waiting); ++frame) {
        if (!waiting && next < count && Engine::Time::unscaledTimeAsDouble() >= nextAt) {
            int i = next++;
            Request& r = requests[static_cast<size_t>(i)];
            // Even numbers are interstitials, odd ones rewarded: 5 requests make 3 interstitials
            // and 2 rewarded.
            r.rewarded = i % 2 == 1;
            // Set before the show call, because an answer given inside that call clears it; set
            // afterwards, it would stay true with no answer left to come.
            waiting = true;
            if (r.rewarded) {
                // Readiness is asked before the call, since the answer's flag is ignored and would
                // not tell why nothing showed.
                if (!OrvaneAdsSdk::IsRewardedReady()) ++notLoaded;
                OrvaneAdsSdk::ShowRewarded([&, i](bool) { answered(i); }, "adverts_run");
            } else if (!OrvaneAdsSdk::ShowInterstitial([&, i] { answered(i); }, "adverts_run")) {
                // A refusal while an advert is ready counts as paced, otherwise as not loaded.
                // `waiting` stays as it is: even a refused request is finished only by its
                // callback.
                ++(OrvaneAdsSdk::IsInterstitialReady() ? paced : notLoaded);
            }
        }
        runner.RunFrames(1);
    }
    Engine::Services::AdNetwork::WaitIdle();
    runner.Stop();

    int answers = 0, exactlyOnce = 0, offMain = 0, rewardedRequests = 0;
    for (const Request& r : requests) {
        answers += r.answers;
        // A request never sent before the cap has 0 answers, so it fails the run just as a doubled
        // one does.
        exactlyOnce += r.answers == 1;
        offMain += r.offMainThread;
        rewardedRequests += r.rewarded;
    }
    // Per kind and type; a retry is a load that follows a failed load of its kind.
    std::map<std::string, int> counts;
    std::map<std::string, std::string> lastOfKind;
    int retries = 0;
    for (auto& line : TraceFrom(trace, traceStart)) {
        std::string kind = line.value("kind", ""), type = line.value("type", "");
        if (kind.empty()) continue;
        ++counts[type];
        // Each line counts twice, by type alone and by kind and type, so the plain "load" figure
        // below includes banner loads.
        ++counts[kind + " " + type];
        // Load, load_failed, load of one kind gives 2 loads and 1 retry. Another line of that kind
        // in between, whatever its type, breaks the pair.
        if (type == "load" && lastOfKind[kind] == "load_failed") ++retries;
        lastOfKind[kind] = type;
    }
    std::printf(
        "adverts: %d requests (%d interstitial, %d rewarded); %d answers, %d requests answered exactly once, "
        "%d answered off the main thread\n",
        count, count - rewardedRequests, rewardedRequests, answers, exactlyOnce, offMain);
    std::printf("adverts: refused at once: %d not loaded, %d paced\n", notLoaded, paced);
    std::printf("adverts: shows %d (interstitial %d, rewarded %d), failed shows %d, rewards %d, closes %d\n",
                counts["interstitial show"] + counts["rewarded show"], counts["interstitial show"],
                counts["rewarded show"], counts["interstitial show_failed"] + counts["rewarded show_failed"],
                counts["reward"], counts["interstitial close"] + counts["rewarded close"]);
    std::printf("adverts: loads %d, failed loads %d, retries %d (banner loads %d)\n", counts["load"],
                counts["load_failed"], retries, counts["banner load"]);
    return exactlyOnce == count && offMain == 0 ? 0 : 1;
}

}  // namespace App
