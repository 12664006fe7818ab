/*
 * Turns the bytes of a .mo file into a map from message key to translated forms and answers
 * lookups from it. Parse has Reader settle the byte order first, then walks two parallel tables:
 * entry k of one is the original, entry k of the other its translation. An entry with an empty key
 * is the header and supplies the plural rule instead of a message. Find and FindPlural both go
 * through Forms, and the pointers they return lead into the catalogue's own map.
 */
#include "engine/message_catalog.h"

namespace tessellon::engine {
namespace {

constexpr uint32_t kMagic = 0x950412de;
constexpr size_t kHeaderSize = 28;

class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool ReadMagic() {
        // This check also covers the header words Parse reads afterwards, the last of which ends
        // at byte 20.
        if (bytes_.size() < kHeaderSize) return false;
        if (Word(0) == kMagic) return true;
        swapped_ = true;
        return Word(0) == kMagic;
    }
    // Makes no bounds check, so callers check first. Unswapped, the last byte is the highest: 01
    // 00 00 00 reads as 1.
    uint32_t Word(size_t at) const {
        uint32_t w = 0;
        for (int k = 0; k < 4; ++k) {
            const auto byte = static_cast<uint8_t>(bytes_[at + static_cast<size_t>(swapped_ ? k : 3 - k)]);
            w = (w << 8) | byte;
        }
        return w;
    }
    // The string of table entry k (length, offset) at tableAt; nullopt when it lies outside.
    std::optional<std::string_view> String(uint32_t tableAt, uint32_t k) const {
        // Summed in 64 bits, because 32-bit values from the file could wrap round and slip past
        // the check below.
        const uint64_t entry = uint64_t{tableAt} + uint64_t{k} * 8;
        if (entry + 8 > bytes_.size()) return std::nullopt;
        const uint64_t length = Word(static_cast<size_t>(entry)), offset = Word(static_cast<size_t>(entry + 4));
        // In a file of 100 bytes, offset 95 with length 4 passes (its NUL is byte 99), while
        // length 5 is refused.
        if (offset + length >= bytes_.size()) return std::nullopt;  // the terminating NUL is inside too
        return bytes_.substr(static_cast<size_t>(offset), static_cast<size_t>(length));
    }

private:
    std::string_view bytes_;
    bool swapped_ = false;
};

// Returns at least one part, even for an empty string, which is why Find may call front() without
// a check.
std::vector<std::string> SplitAtNul(std::string_view s) {
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        const size_t end = s.find('\0', start);
        parts.emplace_back(s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// The value of the header line "Plural-Forms: ..."; empty when there is none.
std::string_view PluralForms(std::string_view header) {
    constexpr std::string_view key = "Plural-Forms:";
    for (size_t start = 0; start < header.size();) {
        size_t end = header.find('\n', start);
        if (end == std::string_view::npos) end = header.size();
        const std::string_view line = header.substr(start, end - start);
        if (line.substr(0, key.size()) == key) return line.substr(key.size());
        start = end + 1;
    }
    return {};
}

bool Failed(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return false;
}

}  // namespace

std::optional<MessageCatalog> MessageCatalog::Parse(std::string_view bytes, std::string* error) {
    Reader reader(bytes);
    if (!reader.ReadMagic()) {
        Failed(error, "not a message catalogue (no .mo header)");
        return std::nullopt;
    }
    if (reader.Word(4) >> 16 > 1) {
        Failed(error, "a message catalogue of an unknown revision");
        return std::nullopt;
    }
    const uint32_t count = reader.Word(8), originals = reader.Word(12), translations = reader.Word(16);
    MessageCatalog catalog;
    for (uint32_t k = 0; k < count; ++k) {
        const auto original = reader.String(originals, k);
        const auto translation = reader.String(translations, k);
        if (!original || !translation) {
            Failed(error, "message " + std::to_string(k) + " lies outside the file");
            return std::nullopt;
        }
        // A plural entry holds the singular, a NUL and the plural; cutting at the first NUL leaves
        // the singular as key. Without a NUL the whole string stays.
        const std::string_view key = original->substr(0, original->find('\0'));
        if (key.empty()) {
            const std::string_view forms = PluralForms(*translation);
            if (forms.empty()) continue;
            auto rule = PluralRule::Parse(forms);
            if (!rule) {
                Failed(error, "the plural rule \"" + std::string(forms) + "\" cannot be read");
                return std::nullopt;
            }
            catalog.plural_ = std::move(*rule);
            continue;
        }
        // If a key occurs twice, emplace keeps the first entry.
        catalog.messages_.emplace(std::string(key), SplitAtNul(*translation));
    }
    return catalog;
}

const std::vector<std::string>* MessageCatalog::Forms(std::string_view msgid, std::string_view context) const {
    // The transparent hash lets find take the view as it is; only a lookup with a context has to
    // build a joined key.
    if (context.empty()) {
        const auto it = messages_.find(msgid);
        return it == messages_.end() ? nullptr : &it->second;
    }
    std::string key;
    key.reserve(context.size() + 1 + msgid.size());
    key.append(context).append(1, '\x04').append(msgid);
    const auto it = messages_.find(key);
    return it == messages_.end() ? nullptr : &it->second;
}

const std::string* MessageCatalog::Find(std::string_view msgid, std::string_view context) const {
    const auto* forms = Forms(msgid, context);
    // An empty translation counts as untranslated.
    return forms && !forms->front().empty() ? &forms->front() : nullptr;
}

const std::string* MessageCatalog::FindPlural(std::string_view msgid, uint64_t n, std::string_view context) const {
    const auto* forms = Forms(msgid, context);
    if (!forms) return nullptr;
    const auto form = static_cast<size_t>(plural_.FormFor(n));
    // The rule may choose a form this entry does not have, so the index is checked against its own
    // list.
    return form < forms->size() && !(*forms)[form].empty() ? &(*forms)[form] : nullptr;
}

}  // namespace tessellon::engine
