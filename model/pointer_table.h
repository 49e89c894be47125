// A map from pointers (the ids of tree items) to small values, kept in one
// array: open addressing with linear probing. Adding an entry allocates
// nothing while the array has room, and an entry is found without following
// a chain of nodes, which counts for the tens of thousands of entries a
// large template makes at once. The null pointer is no key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

template <typename Value>
class PointerTable {
public:
    // Room for count entries without the array growing.
    void Reserve(size_t count)
    {
        if (CapacityFor(count) > m_slots.size())
            Rehash(CapacityFor(count));
    }

    // The entry of key, added with a default value when there is none.
    Value& operator[](const void* key)
    {
        if (Value* value = Find(key))
            return *value;
        if (CapacityFor(m_count + 1) > m_slots.size())
            Rehash(CapacityFor(m_count + 1));
        size_t slot = HomeOf(key);
        while (m_slots[slot].key)
            slot = Next(slot);
        m_slots[slot].key = key;
        m_slots[slot].value = Value();
        ++m_count;
        return m_slots[slot].value;
    }

    // The entry of key, or null when there is none.
    Value* Find(const void* key)
    {
        const size_t slot = SlotOf(key);
        return slot == NONE ? nullptr : &m_slots[slot].value;
    }
    const Value* Find(const void* key) const
    {
        const size_t slot = SlotOf(key);
        return slot == NONE ? nullptr : &m_slots[slot].value;
    }

    // Removes the entry of key, if there is one. The entries after it in
    // its run move back, so every entry stays reachable from its home slot
    // without marks for removed ones.
    void Erase(const void* key)
    {
        size_t hole = SlotOf(key);
        if (hole == NONE)
            return;
        --m_count;
        for (size_t slot = Next(hole); m_slots[slot].key; slot = Next(slot)) {
            // An entry may fill the hole when its home slot does not lie
            // after the hole (going round) up to the entry itself.
            const size_t home = HomeOf(m_slots[slot].key);
            const bool homeAfterHole =
                hole < slot ? (home > hole && home <= slot) : (home > hole || home <= slot);
            if (homeAfterHole)
                continue;
            m_slots[hole] = m_slots[slot];
            hole = slot;
        }
        m_slots[hole] = Slot();
    }

    size_t Size() const { return m_count; }

private:
    struct Slot {
        const void* key = nullptr;
        Value value = Value();
    };

    static constexpr size_t NONE = size_t(-1);

    // A power of two at least 16 that keeps count entries at most three
    // quarters full.
    static size_t CapacityFor(size_t count)
    {
        size_t capacity = 16;
        while (capacity - capacity / 4 < count)
            capacity *= 2;
        return capacity;
    }

    size_t Next(size_t slot) const { return (slot + 1) & (m_slots.size() - 1); }

    // The slot where key's search starts (Fibonacci hashing of the address).
    size_t HomeOf(const void* key) const
    {
        const uint64_t hash = uint64_t(reinterpret_cast<uintptr_t>(key)) * 0x9E3779B97F4A7C15ull;
        return size_t(hash >> m_shift);
    }

    size_t SlotOf(const void* key) const
    {
        if (!key || m_count == 0)
            return NONE;
        for (size_t slot = HomeOf(key); m_slots[slot].key; slot = Next(slot))
            if (m_slots[slot].key == key)
                return slot;
        return NONE;
    }

    void Rehash(size_t capacity)
    {
        std::vector<Slot> old(capacity);
        old.swap(m_slots);
        m_shift = 64;
        for (size_t size = capacity; size > 1; size /= 2)
            --m_shift;
        for (const Slot& entry : old) {
            if (!entry.key)
                continue;
            size_t slot = HomeOf(entry.key);
            while (m_slots[slot].key)
                slot = Next(slot);
            m_slots[slot] = entry;
        }
    }

    std::vector<Slot> m_slots;
    size_t m_count = 0;
    unsigned m_shift = 64;
};
