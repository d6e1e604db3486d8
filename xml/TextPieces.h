// Where the pieces of an element's text stood among its children. A piece is a run of
// character data that other markup than CDATA parted from the run before; Text holds
// the pieces joined by CR LF. An element whose text is one piece standing before all of
// its children, as most are, keeps no list.
#pragma once

#include <cstddef>
#include <cstdint>

class TItemArena;

struct TTextPiece {
  // Where it begins in Text.
  std::size_t start;
  // How many of the element's children stand before it.
  std::uint32_t child;
  // Whether blanks stood between the piece before it in the document, of any element,
  // and this one: the reader trims them off the character data.
  bool afterBlank;
};

// A list of pieces in one block: in the element's arena for an element a load made,
// else on the heap.
class TTextPieces {
 public:
  TTextPieces(const TTextPieces&) = delete;
  TTextPieces& operator=(const TTextPieces&) = delete;

  std::uint32_t Count() const { return count_; }
  TTextPiece& operator[](std::uint32_t i) { return Pieces()[i]; }
  const TTextPiece& operator[](std::uint32_t i) const { return Pieces()[i]; }

  // Appends a piece to `list` (none for a new list), moving it to a block twice the size
  // when it is full; returns the list's block. The old block of an arena stays there.
  static TTextPieces* Add(TTextPieces* list, const TTextPiece& piece, TItemArena* arena);
  // Frees a list of the heap; one of an arena goes with the arena.
  static void Free(TTextPieces* list, TItemArena* arena);

 private:
  TTextPieces(std::uint32_t room) : room_(room) {}
  TTextPiece* Pieces() { return reinterpret_cast<TTextPiece*>(this + 1); }
  const TTextPiece* Pieces() const { return reinterpret_cast<const TTextPiece*>(this + 1); }

  std::uint32_t count_ = 0;
  std::uint32_t room_;
};

static_assert(sizeof(TTextPieces) % alignof(TTextPiece) == 0);
