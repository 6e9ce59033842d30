#pragma once
// `pawlo --headless --adverts N`: starts as a player does (through the splash and the SDK start,
// which installs the advert manager), then asks the advert facade for N adverts, interstitials
// and rewarded ones in turn, each 10 s of real time after the previous request was answered (as
// the game asks between plays). The advert network behaves as ads-network.json in the data
// folder says; --seed makes its chances repeat. Prints the figures of the run, from the answers
// and from the network's trace ads.jsonl:
//   requests, answers (and whether each request was answered exactly once, on the main thread),
//   refusals (not loaded, paced), shows, failed shows, rewards, loads, failed loads, retries.
// Answers 0 when every request was answered exactly once on the main thread.
#include <string>

namespace App {

int RunAdverts(int count, const std::string& dataDir);

}  // namespace App
