#include "xml/ItemArena.h"

#include <cstdint>
#include <new>

namespace {

constexpr std::align_val_t kBlockAlignment{TItemArena::kBlockSize};

// The start of each block names its arena.
struct BlockHead {
  TItemArena* arena;
};

}  // namespace

TItemArena::~TItemArena() {
  for (char* block : blocks_) ::operator delete(block, kBlockAlignment);
}

void* TItemArena::Allocate(std::size_t size, std::size_t alignment) {
  const auto padding = [&] {
    return (alignment - reinterpret_cast<std::uintptr_t>(next_) % alignment) % alignment;
  };
  if (next_ == nullptr || static_cast<std::size_t>(end_ - next_) < padding() + size) {
    blocks_.reserve(blocks_.size() + 1);
    char* block = static_cast<char*>(::operator new(kBlockSize, kBlockAlignment));
    new (block) BlockHead{this};
    blocks_.push_back(block);
    next_ = block + sizeof(BlockHead);
    end_ = block + kBlockSize;
  }
  next_ += padding();
  void* room = next_;
  next_ += size;
  ++holds_;
  return room;
}

TItemArena* TItemArena::Of(const void* room) {
  const auto address = reinterpret_cast<std::uintptr_t>(room);
  return reinterpret_cast<const BlockHead*>(address - address % kBlockSize)->arena;
}

void TItemArena::Release() {
  if (--holds_ == 0) delete this;
}
