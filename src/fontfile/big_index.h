// A big font's hashed index read once into memory, so that finding a code
// takes the same few steps however long the file's probe chains are, while
// reporting exactly the probes the walk through the file's slots would make.
#ifndef SHX_FONTFILE_BIG_INDEX_H
#define SHX_FONTFILE_BIG_INDEX_H

#include <cstdint>
#include "fontfile/page_store.h"

namespace Vorn {
namespace SHX {

struct BigIndexSlot;
struct SHBigIndex;

/// The index of size slots at offset in store, or null when memory runs out
/// or size is not positive.
SHBigIndex* BuildBigIndex(SHPageStore* store, std::uint32_t offset, int size);
/// Null is ignored.
void DestroyBigIndex(SHBigIndex* index);
/// Whether index was built from these very slots.
bool BigIndexDescribes(const SHBigIndex* index, const SHPageStore* store, std::uint32_t offset, int size);
/// The walk through the slots from code's hash slot, probing at most maxProbes
/// of them: >0 found after that many probes (out filled); <0 an empty slot
/// ended the walk after that many; 0 not found after min(size, maxProbes).
int FindInBigIndex(const SHBigIndex& index, std::uint16_t code, BigIndexSlot* out, int maxProbes);

}  // namespace SHX
}  // namespace Vorn

#endif
