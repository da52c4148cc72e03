// Record arrays of the airport slots. Each has a fixed capacity that is a limit, not a reservation:
// the procedure slots at their full capacities would hold tens of megabytes of which an airport
// uses a few hundred kilobytes, so storage comes in chunks, taken when a record is first written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

// Accesses outside an array's range, answered with a scratch record; always 0 in a sound module.
extern int32_t airport_proc_index_faults;

// Puts `record` back to its state after construction (records need not be copyable).
template <typename T>
void ResetRecord(T& record) {
    record.~T();
    new (&record) T();
}

// Elements 0..N-1 held in place; every access is checked. An index outside gives a scratch
// element, cleared on each such access, and counts a fault.
template <typename T, int32_t N>
class CheckedArray {
public:
    static constexpr int32_t kSize = N;

    T& operator[](int32_t i) {
        if (i >= 0 && i < N) return items_[i];
        return Scratch();
    }
    const T& operator[](int32_t i) const {
        if (i >= 0 && i < N) return items_[i];
        return Scratch();
    }
    // Clears every element.
    void Reset() {
        for (T& item : items_) ResetRecord(item);
    }

private:
    static T& Scratch() {
        static T scratch;
        ResetRecord(scratch);
        ++airport_proc_index_faults;
        return scratch;
    }
    T items_[N] = {};
};

// Records numbered 0..Capacity (record 0 exists and, by the lists' convention, is never used).
// A record's storage is taken, cleared, when it is first written; reading a record that was never
// written gives a cleared record. Numbers outside 0..Capacity give a scratch record and count a
// fault. The owner keeps the list's count; `Trim` gives back the storage above it.
template <typename T, int32_t Capacity, int32_t ChunkShift>
class ChunkedRecords {
public:
    static constexpr int32_t kCapacity = Capacity;
    static constexpr int32_t kChunkSize = 1 << ChunkShift;
    static constexpr int32_t kChunkCount = (Capacity + 1 + kChunkSize - 1) / kChunkSize;

    ChunkedRecords() = default;
    ChunkedRecords(const ChunkedRecords&) = delete;
    ChunkedRecords& operator=(const ChunkedRecords&) = delete;
    // Moving hands the chunks over (a slot's airport set aside and brought back copies nothing);
    // the source is left empty.
    ChunkedRecords(ChunkedRecords&& other) noexcept { *this = std::move(other); }
    ChunkedRecords& operator=(ChunkedRecords&& other) noexcept {
        for (int32_t c = 0; c < kChunkCount; ++c) chunks_[c] = std::move(other.chunks_[c]);
        return *this;
    }

    static bool IsNumber(int32_t n) { return n >= 0 && n <= Capacity; }

    // Record n for writing (its storage is taken if need be).
    T& operator[](int32_t n) {
        if (!IsNumber(n)) return Scratch();
        std::unique_ptr<T[]>& chunk = chunks_[n >> ChunkShift];
        if (!chunk) chunk.reset(new T[kChunkSize]());
        return chunk[n & (kChunkSize - 1)];
    }
    // Record n for reading; never takes storage.
    const T& operator[](int32_t n) const {
        if (!IsNumber(n)) return Scratch();
        const std::unique_ptr<T[]>& chunk = chunks_[n >> ChunkShift];
        if (!chunk) return Empty();
        return chunk[n & (kChunkSize - 1)];
    }

    // Gives back the chunks that hold no record numbered up to `keep`.
    void Trim(int32_t keep) {
        const int32_t first = keep < 0 ? 0 : keep / kChunkSize + 1;
        for (int32_t c = first; c < kChunkCount; ++c) chunks_[c].reset();
    }
    // Records 0..`last` that have storage, in order (for trimming what they hold in turn).
    template <typename F>
    void ForEachHeld(int32_t last, F&& f) {
        for (int32_t n = 0; n <= last && n <= Capacity; ++n) {
            if (chunks_[n >> ChunkShift]) f(chunks_[n >> ChunkShift][n & (kChunkSize - 1)]);
        }
    }

    // Bytes of the chunks held (not counting what the records themselves hold elsewhere).
    size_t BytesHeld() const {
        size_t chunks = 0;
        for (const auto& chunk : chunks_) chunks += chunk != nullptr;
        return chunks * kChunkSize * sizeof(T);
    }
    template <typename F>
    size_t BytesHeld(F&& record_bytes) const {
        size_t bytes = BytesHeld();
        for (const auto& chunk : chunks_) {
            if (!chunk) continue;
            for (int32_t i = 0; i < kChunkSize; ++i) bytes += record_bytes(chunk[i]);
        }
        return bytes;
    }

private:
    static T& Scratch() {
        static T scratch;
        ResetRecord(scratch);
        ++airport_proc_index_faults;
        return scratch;
    }
    static const T& Empty() {
        static const T empty;
        return empty;
    }

    std::unique_ptr<T[]> chunks_[kChunkCount];
};
