#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace dovrinel {

// A memo from whole-number keys to values, for the odds: open addressing in one block of
// memory, so that remembering a result costs no allocation of its own.
// Keys are below 2^63.
template <typename Value>
class FlatMemo {
public:
    FlatMemo() { reset(initialCapacity); }

    // The value remembered for the key, or null; valid until the next insert.
    const Value* find(std::uint64_t key) const
    {
        for (std::size_t slot = home(key);; slot = (slot + 1) & mask_) {
            if (slots_[slot].key == key)
                return &slots_[slot].value;
            if (slots_[slot].key == emptyKey)
                return nullptr;
        }
    }

    // Remembers a value for a key that is not in the memo yet.
    void insert(std::uint64_t key, const Value& value)
    {
        if (2 * (size_ + 1) > slots_.size())
            grow();
        place(key, value);
    }

private:
    static constexpr std::uint64_t emptyKey = std::numeric_limits<std::uint64_t>::max();

    struct Slot {
        std::uint64_t key = emptyKey;
        Value value{};
    };

    // Room for 256 entries before it first grows; a power of two.
    static constexpr std::size_t initialCapacity = 512;

    std::size_t home(std::uint64_t key) const
    {
        // Fibonacci hashing spreads keys that differ only in a few bits.
        return std::size_t((key * 0x9e3779b97f4a7c15ULL) >> 32) & mask_;
    }

    void reset(std::size_t capacity)
    {
        slots_.assign(capacity, Slot{});
        mask_ = capacity - 1;
        size_ = 0;
    }

    void place(std::uint64_t key, const Value& value)
    {
        std::size_t slot = home(key);
        while (slots_[slot].key != emptyKey)
            slot = (slot + 1) & mask_;
        slots_[slot] = {key, value};
        ++size_;
    }

    void grow()
    {
        std::vector<Slot> old = std::move(slots_);
        reset(old.size() * 2);
        for (const Slot& slot : old) {
            if (slot.key != emptyKey)
                place(slot.key, slot.value);
        }
    }

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t size_ = 0;
};

}  // namespace dovrinel
