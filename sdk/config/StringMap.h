#pragma once
// A string-to-string map that keeps its insertion order, as the session server's records and
// payloads list their members. Small maps (a record's properties, an event's parameters): lookups
// walk the entries. A plain value; copying and assigning copy the entries.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Orvane {

class StringMap {
public:
    using value_type = std::pair<std::string, std::string>;
    using iterator = std::vector<value_type>::iterator;
    using const_iterator = std::vector<value_type>::const_iterator;

    StringMap() = default;
    StringMap(std::initializer_list<value_type> entries) {
        for (auto& e : entries) emplace(e.first, e.second);
    }

    iterator find(std::string_view key) {
        return std::find_if(entries_.begin(), entries_.end(),
                            [&](const value_type& e) { return e.first == key; });
    }
    const_iterator find(std::string_view key) const {
        return std::find_if(entries_.begin(), entries_.end(),
                            [&](const value_type& e) { return e.first == key; });
    }
    // The value of `key`, added (empty, at the end) when missing.
    std::string& operator[](std::string_view key) {
        auto it = find(key);
        if (it != entries_.end()) return it->second;
        entries_.emplace_back(std::string(key), std::string());
        return entries_.back().second;
    }
    // Adds the entry unless the key is present; answers whether it was added (a present key keeps
    // its value).
    std::pair<iterator, bool> emplace(std::string key, std::string value) {
        auto it = find(key);
        if (it != entries_.end()) return {it, false};
        entries_.emplace_back(std::move(key), std::move(value));
        return {entries_.end() - 1, true};
    }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    bool operator==(const StringMap&) const = default;

private:
    std::vector<value_type> entries_;
};

}  // namespace Orvane
