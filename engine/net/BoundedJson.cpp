/*
 * Builds a Json tree from text through the library's event reader instead of its own tree builder.
 * The reader reports each token to Builder; scalars and new containers go through Place, which
 * counts them and puts them into the container on top of the open_ stack. A handler that returns
 * false stops the parse and leaves its reason in error. The two entry functions differ only in how
 * they report a failure.
 */
#include "engine/net/BoundedJson.h"

#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace Engine::Net {

namespace {

// Objects up to this size are searched for a repeated name; larger ones get an index.
constexpr std::size_t kIndexFrom = 16;

class Builder : public nlohmann::json_sax<Json> {
public:
    Json root;
    std::string error;

    bool null() override { return Put(Json(nullptr)); }
    bool boolean(bool v) override { return Put(Json(v)); }
    bool number_integer(number_integer_t v) override { return Put(Json(v)); }
    bool number_unsigned(number_unsigned_t v) override { return Put(Json(v)); }
    bool number_float(number_float_t v, const string_t&) override { return Put(Json(v)); }
    bool string(string_t& v) override { return Put(Json(std::move(v))); }
    bool binary(binary_t& v) override { return Put(Json::binary(std::move(v))); }
    bool start_object(std::size_t) override { return Enter(Json::object()); }
    bool start_array(std::size_t) override { return Enter(Json::array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& k) override {
        // The name waits in the open object until its value arrives and Place joins the two.
        open_.back().key = std::move(k);
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        error = e.what();
        return false;
    }

private:
    // The value pointer leads into the parent's storage. It stays valid because only the innermost
    // container grows, so the parent gets no new element until this one is closed.
    struct Container {
        Json* value;
        std::string key;
        std::unique_ptr<std::unordered_map<std::string, std::size_t>> index;  // name -> place
    };

    Json* Place(Json v) {
        // Counts every value, containers and overwritten duplicates included: number 50000 is
        // accepted, number 50001 ends the parse.
        if (++values_ > kMaxJsonValues) {
            error = "more than " + std::to_string(kMaxJsonValues) + " values";
            return nullptr;
        }
        if (open_.empty()) {
            root = std::move(v);
            return &root;
        }
        Container& top = open_.back();
        if (top.value->is_array()) {
            auto& array = *top.value->get_ptr<Json::array_t*>();
            array.push_back(std::move(v));
            return &array.back();
        }
        // The order-keeping object is a vector of pairs underneath. Appending through that base
        // skips the map's own search of all earlier names.
        auto& members = static_cast<std::vector<std::pair<const std::string, Json>>&>(
            *top.value->get_ptr<Json::object_t*>());
        if (top.index) {
            // The index stores positions rather than pointers, since the vector may move its
            // elements as it grows.
            auto [it, added] = top.index->try_emplace(top.key, members.size());
            if (!added) return &(members[it->second].second = std::move(v));
        } else {
            // A repeated name overwrites in place: {"a":1,"b":2,"a":3} yields a = 3, then b = 2.
            for (auto& member : members)
                if (member.first == top.key) return &(member.second = std::move(v));
            // With 15 members present and a new one coming, the index is built for all 16. The new
            // name goes in here because the append below moves top.key away.
            if (members.size() + 1 == kIndexFrom) {
                top.index = std::make_unique<std::unordered_map<std::string, std::size_t>>();
                for (std::size_t i = 0; i < members.size(); ++i) top.index->emplace(members[i].first, i);
                top.index->emplace(top.key, members.size());
            }
        }
        members.emplace_back(std::move(top.key), std::move(v));
        return &members.back().second;
    }

    bool Put(Json v) { return Place(std::move(v)) != nullptr; }

    bool Enter(Json v) {
        // Tested before placing, so exactly kMaxJsonDepth containers may be open at once.
        if (open_.size() >= static_cast<std::size_t>(kMaxJsonDepth)) {
            error = "JSON nested deeper than " + std::to_string(kMaxJsonDepth);
            return false;
        }
        Json* placed = Place(std::move(v));
        if (!placed) return false;
        open_.push_back({placed, {}, nullptr});
        return true;
    }

    bool Close() {
        // The container already sits in the tree, so closing it only makes its parent the target
        // again.
        open_.pop_back();
        return true;
    }

    std::vector<Container> open_;
    std::size_t values_ = 0;
};

bool Parse(std::string_view text, Builder& builder) {
    return Json::sax_parse(text.begin(), text.end(), &builder) && builder.error.empty();
}

}  // namespace

Json ParseBoundedJson(std::string_view text) {
    Builder builder;
    if (!Parse(text, builder))
        throw std::runtime_error(builder.error.empty() ? "invalid JSON" : builder.error);
    // A member of a local is not moved on return by itself; without std::move the whole tree would
    // be copied.
    return std::move(builder.root);
}

Json ParseBoundedJsonOrDiscard(std::string_view text) {
    Builder builder;
    if (!Parse(text, builder)) return Json(Json::value_t::discarded);
    return std::move(builder.root);
}

}  // namespace Engine::Net
