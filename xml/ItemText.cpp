#include "xml/ItemText.h"

#include <bit>
#include <cstring>
#include <new>

#include "xml/ItemArena.h"

char* TItemText::Allocate(std::size_t size, TItemArena* arena) {
  if (arena != nullptr) return arena->AllocateBytes(size);
  return static_cast<char*>(::operator new(size));
}

void TItemText::Free() {
  if (bits_ & kOwned) ::operator delete(data_);
  data_ = nullptr;
  bits_ = 0;
}

// The text may be a view of this one's bytes.
void TItemText::Assign(std::string_view text, TItemArena* arena) {
  if (text.empty()) {
    Free();
    return;
  }
  char* room = Allocate(text.size(), arena);
  std::memcpy(room, text.data(), text.size());
  Free();
  data_ = room;
  bits_ = text.size() | (arena == nullptr ? kOwned : 0);
}

char* TItemText::Reserve(std::size_t size, TItemArena* arena) {
  Free();
  if (size == 0) return nullptr;
  data_ = Allocate(size, arena);
  bits_ = size | (arena == nullptr ? kOwned : 0);
  return data_;
}

void TItemText::Commit(std::size_t used, TItemArena* arena) {
  if (used == 0) {
    Free();
    return;
  }
  if (arena != nullptr && !(bits_ & kOwned)) arena->Shrink(data_, Size(), data_ + used);
  bits_ = used | (bits_ & kOwned);
}

void TItemText::Append(std::string_view more, TItemArena* arena) {
  if (more.empty()) return;
  const std::size_t size = Size();
  const std::size_t wanted = size + more.size();
  const std::size_t room = (bits_ & kGrown) ? std::bit_ceil(size) : size;
  if (wanted > room) {
    const std::size_t capacity = std::bit_ceil(wanted);
    char* bigger = Allocate(capacity, arena);
    if (size != 0) std::memcpy(bigger, data_, size);
    const bool owned = arena == nullptr;
    Free();
    data_ = bigger;
    bits_ = size | kGrown | (owned ? kOwned : 0);
  }
  std::memcpy(data_ + size, more.data(), more.size());
  bits_ = wanted | (bits_ & kFlags);
}

void TItemText::Clear() { Free(); }
