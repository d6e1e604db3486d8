/*
 * Joins more bytes onto a text, moving it to a power-of-two room when the present one is too
 * small.
 */
#include "xml/ItemText.h"

#include <bit>
#include <cstring>
#include <new>

#include "xml/ItemArena.h"

void TItemText::Append(std::string_view more, TItemArena* arena) {
  if (more.empty()) return;
  const std::size_t size = Size();
  const std::size_t wanted = size + more.size();
  // Capacity is not stored but derived: a grown text of 9 bytes has room for 16.
  const std::size_t room = (bits_ & kGrown) ? std::bit_ceil(size) : size;
  if (wanted > room) {
    const std::size_t capacity = std::bit_ceil(wanted);
    char* bigger = Allocate(capacity, arena);
    if (size != 0) std::memcpy(bigger, data_, size);
    const bool owned = arena == nullptr;
    // Free zeroes bits_, so the mark is saved first.
    const std::size_t mark = bits_ & kMark;
    Free();
    data_ = bigger;
    bits_ = size | kGrown | mark | (owned ? kOwned : 0);
  }
  std::memcpy(data_ + size, more.data(), more.size());
  bits_ = wanted | (bits_ & kFlags);
}

void TItemText::Clear() { Free(); }
