/*
 * Grows and frees a list of text pieces kept as one block, a header with its pieces right behind
 * it.
 */
#include "xml/TextPieces.h"

#include <cstring>
#include <new>

#include "xml/ItemArena.h"

TTextPieces* TTextPieces::Add(TTextPieces* list, const TTextPiece& piece, TItemArena* arena) {
  if (list == nullptr || list->count_ == list->room_) {
    // Doubling a larger room would wrap its 32 bits.
    if (list != nullptr && list->room_ > UINT32_MAX / 2) throw std::bad_alloc();
    const std::uint32_t room = list == nullptr ? 2 : 2 * list->room_;
    const std::size_t bytes = sizeof(TTextPieces) + std::size_t{room} * sizeof(TTextPiece);
    void* const block = arena != nullptr ? arena->AllocateOwned(bytes, alignof(TTextPiece))
                                         : ::operator new(bytes);
    auto* const bigger = new (block) TTextPieces(room);
    if (list != nullptr) {
      std::memcpy(bigger->Pieces(), list->Pieces(), list->count_ * sizeof(TTextPiece));
      bigger->count_ = list->count_;
      // A heap block goes before `piece` is read below, so `piece` must not refer into the old
      // list.
      Free(list, arena);
    }
    list = bigger;
  }
  // A third piece finds room 2 full, moves to room 4 and lands at 2.
  list->Pieces()[list->count_++] = piece;
  return list;
}

void TTextPieces::Free(TTextPieces* list, TItemArena* arena) {
  if (arena == nullptr) ::operator delete(list);
}
