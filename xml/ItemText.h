// The bytes of an element's name or text: in its tree's arena when a load wrote
// them, on the heap when the program did; 16 bytes beside the element either way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <string_view>

#include "xml/CopyBytes.h"
#include "xml/ItemArena.h"

class TItemText {
 public:
  TItemText() = default;
  ~TItemText() { Free(); }
  TItemText(const TItemText&) = delete;
  TItemText& operator=(const TItemText&) = delete;
  TItemText(TItemText&& other) noexcept : data_(other.data_), bits_(other.bits_) {
    other.data_ = nullptr;
    other.bits_ = 0;
  }
  TItemText& operator=(TItemText&& other) noexcept {
    if (this != &other) {
      Free();
      data_ = other.data_;
      bits_ = other.bits_;
      other.data_ = nullptr;
      other.bits_ = 0;
    }
    return *this;
  }

  std::string_view View() const { return {data_, Size()}; }
  bool Empty() const { return Size() == 0; }
  // Whether freeing it has anything to give back.
  bool OnHeap() const { return (bits_ & kOwned) != 0; }

  // A copy of `text`, in `arena` or, without one, on the heap; `text` may be a
  // view of this one. Inline, as the room for a loaded name or text.
  void Assign(std::string_view text, TItemArena* arena = nullptr) {
    if (text.empty()) {
      Free();
      return;
    }
    char* room = Allocate(text.size(), arena);
    CopyBytes(room, text.data(), text.size());
    Free();
    data_ = room;
    bits_ = text.size() | (arena == nullptr ? kOwned : 0);
  }
  // Room for `size` bytes that the caller writes; Commit then keeps the first
  // `used` of them.
  char* Reserve(std::size_t size, TItemArena* arena) {
    Free();
    if (size == 0) return nullptr;
    data_ = Allocate(size, arena);
    bits_ = size | (arena == nullptr ? kOwned : 0);
    return data_;
  }
  void Commit(std::size_t used, TItemArena* arena) {
    if (used == 0) {
      Free();
      return;
    }
    if (arena != nullptr && !(bits_ & kOwned)) arena->Shrink(data_, Size(), data_ + used);
    bits_ = used | (bits_ & kOwned);
  }
  // One bit its owner may keep with the text; a new text (Assign, Reserve, Commit,
  // Clear) clears it, and Append keeps it.
  bool Marked() const { return (bits_ & kMark) != 0; }
  void SetMark(bool mark) { bits_ = (bits_ & ~kMark) | (mark ? kMark : 0); }
  // Appends; a text that keeps growing is given room for twice its size, so that
  // many pieces join in linear time.
  void Append(std::string_view more, TItemArena* arena);
  void Clear();

 private:
  static constexpr std::size_t kOwned = std::size_t{1} << 63;
  static constexpr std::size_t kGrown = std::size_t{1} << 62;
  static constexpr std::size_t kMark = std::size_t{1} << 61;
  static constexpr std::size_t kFlags = kOwned | kGrown | kMark;

  std::size_t Size() const { return bits_ & ~kFlags; }
  static char* Allocate(std::size_t size, TItemArena* arena) {
    return arena != nullptr ? arena->AllocateBytes(size) : static_cast<char*>(::operator new(size));
  }
  void Free() {
    if (bits_ & kOwned) ::operator delete(data_);
    data_ = nullptr;
    bits_ = 0;
  }

  char* data_ = nullptr;
  // The size, whether the bytes are the heap's and have room to grow, and the mark.
  std::size_t bits_ = 0;
};
