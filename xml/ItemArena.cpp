#include "xml/ItemArena.h"

#include <cstdint>
#include <new>

namespace {

constexpr std::align_val_t kPageAlignment{TItemArena::kPageSize};
constexpr std::size_t kFirstBlock = 4 * TItemArena::kPageSize;
constexpr std::size_t kBlock = 16 * TItemArena::kPageSize;

struct PageHead {
  TItemArena* arena;
};

}  // namespace

TItemArena::~TItemArena() {
  for (char* block : blocks_) ::operator delete(block, kPageAlignment);
  FreeSpare();
  for (char* room : apart_) ::operator delete(room);
}

// A small first block for a small document; the rest of the same size, so that
// the unused end of the last block stays small beside a large document.
void TItemArena::StartPage() {
  if (pageEnd_ == blockEnd_) {
    const std::size_t bytes = blocks_.empty() ? kFirstBlock : kBlock;
    blocks_.reserve(blocks_.size() + 1);
    char* block;
    if (bytes == kBlock && !spare_.empty()) {
      block = spare_.back();
      spare_.pop_back();
    } else {
      block = static_cast<char*>(::operator new(bytes, kPageAlignment));
    }
    blocks_.push_back(block);
    pageEnd_ = block;
    blockEnd_ = block + bytes;
  }
  new (pageEnd_) PageHead{this};
  next_ = pageEnd_ + sizeof(PageHead);
  pageEnd_ += kPageSize;
}

void* TItemArena::Apart(std::size_t size) {
  apart_.reserve(apart_.size() + 1);
  apart_.push_back(static_cast<char*>(::operator new(size)));
  return apart_.back();
}

TItemArena* TItemArena::Of(const void* room) {
  const auto address = reinterpret_cast<std::uintptr_t>(room);
  return reinterpret_cast<const PageHead*>(address - address % kPageSize)->arena;
}

void TItemArena::Release(std::size_t holds) {
  holds_ -= holds;
  if (holds_ == 0) delete this;
}

// The blocks after the small first one are all of one size. Handing them on
// spares the heir the page faults of new memory, and this arena the giving back.
void TItemArena::Drop(TItemArena* heir) {
  for (const TKept& kept : kept_) kept.destroy(kept.object);
  if (heir != nullptr && blocks_.size() > 1) {
    try {
      heir->spare_.insert(heir->spare_.end(), blocks_.begin() + 1, blocks_.end());
      blocks_.resize(1);
    } catch (const std::bad_alloc&) {
      // They are freed here instead.
    }
  }
  delete this;
}

void TItemArena::FreeSpare() {
  for (char* block : spare_) ::operator delete(block, kPageAlignment);
  spare_.clear();
}
