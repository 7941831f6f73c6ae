// The programs of a store's shapes in the engine's decoded form, kept beside
// the store and keyed by where each program starts. The store owns it: it is
// emptied by every write to the store and freed with the store, so a decoded
// program can never outlive or disagree with the bytes it came from.
#ifndef SHX_FONTFILE_DECODED_SHAPES_H
#define SHX_FONTFILE_DECODED_SHAPES_H

#include <cstddef>
#include <cstdint>

namespace Vorn {
namespace SHX {

struct SHPageStore;

/// A block of decoded programs. Programs are placed one after another and
/// never moved: a program stays where it is until the whole table is freed,
/// so a run may go on reading it while a sink's call decodes other programs.
struct SHDecodedChunk {
    SHDecodedChunk* next;
    std::uint32_t used;      ///< words taken
    std::uint32_t capacity;  ///< words in words[]
    std::uint32_t words[1];  ///< (more follow) per program: its word count, then its words
};

/// An open-addressed table from program position to its words in a chain of
/// chunks. Memory is taken once per decoded program (a chunk now and then),
/// never per drawn character.
struct SHDecodedShapes {
    std::uint32_t* keys;        ///< position + 1 of each slot's program, 0 when free
    std::uint32_t** programs;   ///< null: stays on the byte interpreter; else its word count, then its words
    std::uint32_t slotBits;
    std::uint32_t used;
    SHDecodedChunk* chunks;     ///< the chunk programs are placed in now first, or null
    std::size_t chunkWords;     ///< words of all chunks, within the store's bound
    std::uint32_t* scratch;     ///< where programs are decoded before they are kept, or null
    void* shared;               ///< what the engine keeps for all the store's programs, or null
    std::size_t sharedBytes;
};

/// What is known of the program at one position.
enum class DecodedState { kUnknown, kUndecodable, kDecoded };

/// The words of one decoded program, valid until the store is written or
/// freed. The engine may rewrite the room it left in them.
struct DecodedWords {
    DecodedState state;
    std::uint32_t* words;
    std::uint32_t count;
};

inline std::uint32_t DecodedSlot(std::uint32_t key, std::uint32_t bits) { return (key * 0x9E3779B1u) >> (32 - bits); }

/// The program at pos as kept in table (which may be null). Inline: it runs
/// once per drawn shape.
inline DecodedWords FindDecoded(const SHDecodedShapes* table, std::int32_t pos) {
    if (table == nullptr || pos < 0) return DecodedWords{DecodedState::kUnknown, nullptr, 0};
    const std::uint32_t key = static_cast<std::uint32_t>(pos) + 1;
    const std::uint32_t mask = (1u << table->slotBits) - 1;
    for (std::uint32_t i = DecodedSlot(key, table->slotBits);; i = (i + 1) & mask) {
        const std::uint32_t k = table->keys[i];
        if (k == 0) return DecodedWords{DecodedState::kUnknown, nullptr, 0};
        if (k != key) continue;
        std::uint32_t* at = table->programs[i];
        if (at == nullptr) return DecodedWords{DecodedState::kUndecodable, nullptr, 0};
        return DecodedWords{DecodedState::kDecoded, at + 1, at[0]};
    }
}

/// Keeps count words for the program at pos (count 0: the program stays on
/// the byte interpreter). False, nothing kept, when memory or the table's
/// bound runs out; the caller then reads the bytes as ever.
bool KeepDecoded(SHPageStore* store, std::int32_t pos, const std::uint32_t* words, std::uint32_t count);
/// Room for count words of what the engine keeps beside a kept program (its
/// moves' displacements), in the same chunks; null when memory or the bound
/// runs out. Like the programs, it stays put until the store is written.
std::uint32_t* TakeDecodedRoom(SHPageStore* store, std::uint32_t count);
/// Words to decode a program into, count of them, the same block each time
/// (decoding never runs inside another decoding); null when memory runs out.
std::uint32_t* DecodeScratch(SHPageStore* store, std::uint32_t count);
/// Bytes the decoded programs of every store of the process take now.
std::size_t DecodedShapeBytesInUse();
/// The block of bytes the engine keeps for all of store's decoded programs,
/// zero-filled when made (fresh then true); null when memory runs out or a
/// block of another size was asked for before.
void* DecodedShared(SHPageStore* store, std::size_t bytes, bool* fresh);
/// Forgets every decoded program of store (its bytes are about to change)
/// and frees the table.
void ClearDecoded(SHPageStore* store);

}  // namespace SHX
}  // namespace Vorn

#endif
