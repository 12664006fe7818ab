#include "engine/json_prefix.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace tessellon::engine {
namespace {

using Json = nlohmann::ordered_json;

// Builds the document from the parser's events, remembering where each open container hangs and
// whether the last event was a value that nothing has yet shown to be whole.
class Builder {
public:
    explicit Builder(JsonPrefix& out) : out_(out) {}

    bool null() { return PlaceLast(nullptr); }
    bool boolean(bool b) { return PlaceLast(b); }
    bool number_integer(Json::number_integer_t n) { return PlaceLast(n); }
    bool number_unsigned(Json::number_unsigned_t n) { return PlaceLast(n); }
    bool number_float(Json::number_float_t n, const Json::string_t&) { return PlaceLast(n); }
    bool string(Json::string_t& s) { return PlaceLast(std::move(s)); }
    bool binary(Json::binary_t&) { return false; }  // JSON text has no binary values
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool key(Json::string_t& name) {
        lastUnconfirmed_ = false;
        key_ = std::move(name);
        return true;
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t position, const std::string&, const Json::exception&) {
        out_.damageAt = position;
        if (lastUnconfirmed_) RemoveLast();
        return false;
    }

private:
    Json* Place(Json value) {
        lastUnconfirmed_ = false;
        if (open_.empty()) {
            out_.value = std::move(value);
            return &out_.value;
        }
        Json& parent = *open_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        return &(parent[key_] = std::move(value));
    }
    // A single value counts as whole only once the text goes on after it.
    bool PlaceLast(Json value) {
        Place(std::move(value));
        lastUnconfirmed_ = true;
        return true;
    }
    bool Open(Json container) {
        if (!open_.empty()) {
            const Json& parent = *open_.back();
            out_.open.push_back(parent.is_array() ? std::to_string(parent.size()) : key_);
        }
        open_.push_back(Place(std::move(container)));
        return true;
    }
    bool Close() {
        lastUnconfirmed_ = false;
        open_.pop_back();
        if (!open_.empty()) out_.open.pop_back();
        return true;
    }
    void RemoveLast() {
        if (open_.empty()) {
            out_.value = Json();
        } else if (Json& parent = *open_.back(); parent.is_array()) {
            parent.erase(parent.size() - 1);
        } else {
            parent.erase(key_);
        }
    }

    JsonPrefix& out_;
    std::vector<Json*> open_;  // the containers being filled, outermost first
    std::string key_;          // the member name read last
    bool lastUnconfirmed_ = false;
};

}  // namespace

// The parser takes a zero byte for the end of the text; here it is damage like any other wrong
// byte, so that nothing after it passes unseen.
JsonPrefix JsonPrefix::Read(const std::string& text) {
    JsonPrefix read;
    Builder builder(read);
    const size_t zero = std::min(text.find('\0'), text.size());
    read.whole = Json::sax_parse(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(zero), &builder);
    if (read.whole && zero < text.size()) {
        read.whole = false;
        read.damageAt = zero + 1;
    }
    return read;
}

}  // namespace tessellon::engine
