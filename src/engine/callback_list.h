#pragma once
// An ordered list of callbacks, the one event type of the game.
//  - Add appends; Remove deletes the last entry naming the same operation on the same target.
//  - Invoke calls the entries present when it started, in order; handlers may add or remove meanwhile
//    (added entries wait for the next invoke, removed ones still get this call, like a snapshot).
//  - Invoking an empty list does nothing.
// Entries are identified by (target, member function), by a free function, or by an explicit key, so
// removal needs no token. Invoking allocates nothing: removals during an invoke are marked and swept
// when the outermost invoke returns.

#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>

namespace tessellon::engine {

template <typename... Args>
class CallbackList {
public:
    template <class T>
    void Add(T* target, void (T::*method)(Args...)) {
        Append(MemberKey(target, method), [target, method](Args... a) { (target->*method)(a...); });
    }
    template <class T>
    void Remove(T* target, void (T::*method)(Args...)) { RemoveKey(MemberKey(target, method)); }

    void Add(void (*fn)(Args...)) { Append(FunctionKey(fn), fn); }
    void Remove(void (*fn)(Args...)) { RemoveKey(FunctionKey(fn)); }

    // A handler that is not a member function, removable through its key (any address the caller owns).
    void AddKeyed(const void* key, std::function<void(Args...)> fn) { Append(Key{key, {}}, std::move(fn)); }
    void RemoveKeyed(const void* key) { RemoveKey(Key{key, {}}); }

    void Clear() {
        if (depth_ == 0) { entries_.clear(); return; }
        ++clock_;
        for (auto& e : entries_) if (e.removedAt == 0) e.removedAt = clock_;
    }

    bool Empty() const { return Count() == 0; }
    int Count() const {
        int n = 0;
        for (auto& e : entries_) n += e.removedAt == 0;
        return n;
    }

    template <class T>
    bool Contains(T* target, void (T::*method)(Args...)) const { return FindLast(MemberKey(target, method)) >= 0; }

    void Invoke(Args... args) {
        const uint64_t stamp = ++clock_;
        const size_t count = entries_.size();
        ++depth_;
        struct Leave {
            CallbackList* list;
            ~Leave() { if (--list->depth_ == 0) list->Sweep(); }
        } leave{this};
        for (size_t k = 0; k < count; ++k) {
            const Entry& e = entries_[k];
            bool inSnapshot = e.addedAt < stamp && (e.removedAt == 0 || e.removedAt > stamp);
            if (inSnapshot) e.call(args...);  // a deque keeps e in place while handlers add
        }
    }

private:
    struct Key {
        const void* target = nullptr;
        std::array<unsigned char, 16> method{};
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        Key key;
        std::function<void(Args...)> call;
        uint64_t addedAt = 0;
        uint64_t removedAt = 0;  // 0 while the entry is in the list
    };

    template <class P>
    static Key Bytes(const void* target, P pointer) {
        static_assert(sizeof(P) <= 16, "callback identity too large");
        Key key{target, {}};
        std::memcpy(key.method.data(), &pointer, sizeof(P));
        return key;
    }
    template <class T>
    static Key MemberKey(T* target, void (T::*method)(Args...)) { return Bytes(target, method); }
    static Key FunctionKey(void (*fn)(Args...)) { return Bytes(nullptr, fn); }

    void Append(Key key, std::function<void(Args...)> call) {
        entries_.push_back(Entry{key, std::move(call), ++clock_, 0});
    }
    int FindLast(const Key& key) const {
        for (int k = static_cast<int>(entries_.size()) - 1; k >= 0; --k)
            if (entries_[k].removedAt == 0 && entries_[k].key == key) return k;
        return -1;
    }
    void RemoveKey(const Key& key) {
        int k = FindLast(key);
        if (k < 0) return;
        if (depth_ == 0) entries_.erase(entries_.begin() + k);
        else entries_[k].removedAt = ++clock_;
    }
    void Sweep() {
        std::erase_if(entries_, [](const Entry& e) { return e.removedAt != 0; });
    }

    std::deque<Entry> entries_;
    uint64_t clock_ = 0;
    int depth_ = 0;
};

}  // namespace tessellon::engine
