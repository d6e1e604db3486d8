#include "xml/XMLItem.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>
#include <new>

#include "text/Text.h"
#include "xml/ECXMLParser.h"
#include "xml/ItemArena.h"
#include "xml/XMLErrors.h"

namespace {

const TNameValueList kNoAttributes;

}  // namespace

TXMLItem::TXMLItem() = default;

TXMLItem::~TXMLItem() {
  notify_ = false;
  FreeChildren();
  ResetPieces();
  if (inArena_) {
    if (attributes_ != nullptr) attributes_->~TNameValueList();
  } else {
    delete attributes_;
  }
}

void TXMLItem::operator delete(TXMLItem* item, std::destroying_delete_t) {
  TItemArena* const arena = item->inArena_ ? TItemArena::Of(item) : nullptr;
  item->~TXMLItem();
  if (arena != nullptr) {
    arena->Edited();
    arena->Release();
  } else {
    ::operator delete(item);
  }
}

// Frees from a work list instead of by recursion, so that any depth fits on the
// stack, in time linear in the number of items. An arena element that holds
// nothing else only gives back its hold on the arena, and the holds of a run of
// elements from one arena go back together.
void TXMLItem::FreeAll(std::vector<TXMLItem*>& pending) {
  TItemArena* arena = nullptr;
  std::size_t holds = 0;
  while (!pending.empty()) {
    TXMLItem* item = pending.back();
    pending.pop_back();
    pending.insert(pending.end(), item->children_, item->children_ + item->count_);
    // The next items are far apart in memory; asking for them early hides the wait.
    for (std::size_t ahead = 1; ahead <= 4 && ahead <= pending.size(); ++ahead) {
      __builtin_prefetch(pending[pending.size() - ahead]);
    }
    if (!item->childrenInArena_) ::operator delete(item->children_);
    item->children_ = nullptr;
    item->count_ = 0;
    const bool bare = item->inArena_ &&
                      (item->attributes_ == nullptr || !item->attributes_->OnHeap()) &&
                      !item->name_.OnHeap() && !item->text_.OnHeap();
    if (!bare) {
      delete item;
      continue;
    }
    TItemArena* const from = TItemArena::Of(item);
    if (from != arena) {
      if (arena != nullptr) arena->Release(holds);
      arena = from;
      arena->Edited();
      holds = 0;
    }
    ++holds;
  }
  if (arena != nullptr) arena->Release(holds);
}

// A tree as its load left it goes with its arena, whatever its size.
void TXMLItem::FreeChildren(TItemArena* heir) {
  if (children_ == nullptr) return;
  TItemArena* const arena =
      count_ > 0 && children_[0]->inArena_ ? TItemArena::Of(children_[0]) : nullptr;
  if (arena != nullptr && arena->HoldsTreeOf(this)) {
    assert(OnlyArenaMemoryBelow());
    arena->Drop(heir);
    children_ = nullptr;
    count_ = 0;
    childrenInArena_ = false;
    return;
  }
  std::vector<TXMLItem*> pending(children_, children_ + count_);
  if (!childrenInArena_) ::operator delete(children_);
  children_ = nullptr;
  count_ = 0;
  childrenInArena_ = false;
  FreeAll(pending);
}

// A walk of the whole tree, from a work list: for checks in debug builds only.
bool TXMLItem::OnlyArenaMemoryBelow() const {
  std::vector<const TXMLItem*> pending(children_, children_ + count_);
  while (!pending.empty()) {
    const TXMLItem* item = pending.back();
    pending.pop_back();
    const TNameValueList* list = item->attributes_;
    if (!item->inArena_ || item->name_.OnHeap() || item->text_.OnHeap() ||
        (item->children_ != nullptr && !item->childrenInArena_) ||
        (list != nullptr && list->OnHeap() && !list->KeptByArena())) {
      return false;
    }
    pending.insert(pending.end(), item->children_, item->children_ + item->count_);
  }
  return true;
}

void TXMLItem::Edited() {
  if (inArena_) TItemArena::Of(this)->Edited();
}

void TXMLItem::TextFormEdited() {
  if (inArena_) TItemArena::Of(this)->TextSizeChanged();
}

void TXMLItem::ReserveChild() {
  Edited();
  if (childrenInArena_) {
    // A list in the arena is full; its first child is one of the arena's own.
    TItemArena::Of(children_[0])->Edited();
    if (count_ >= UINT32_MAX / 2 + 1) throw std::bad_alloc();
    const std::size_t room = std::max<std::size_t>(4, std::bit_ceil(std::size_t{count_} + 1));
    auto** heap = static_cast<TXMLItem**>(::operator new(room * sizeof(TXMLItem*)));
    std::memcpy(heap, children_, count_ * sizeof(TXMLItem*));
    children_ = heap;
    childrenInArena_ = false;
  } else if (count_ == 0 && children_ == nullptr) {
    children_ = static_cast<TXMLItem**>(::operator new(4 * sizeof(TXMLItem*)));
  } else if (count_ >= 4 && std::has_single_bit(count_)) {
    if (count_ == UINT32_MAX / 2 + 1) throw std::bad_alloc();
    auto** bigger = static_cast<TXMLItem**>(::operator new(2 * count_ * sizeof(TXMLItem*)));
    std::memcpy(bigger, children_, count_ * sizeof(TXMLItem*));
    ::operator delete(children_);
    children_ = bigger;
  }
}

TXMLItem* TXMLItem::TakeChild(int index) {
  TXMLItem* child = children_[index];
  std::memmove(children_ + index, children_ + index + 1, (count_ - index - 1) * sizeof(TXMLItem*));
  --count_;
  // The pieces after it now stand after one child fewer.
  for (std::uint32_t i = 0; pieces_ != nullptr && i < pieces_->Count(); ++i) {
    if ((*pieces_)[i].child > static_cast<std::uint32_t>(index)) --(*pieces_)[i].child;
  }
  // An emptied list of the arena may outlive the arena.
  if (count_ == 0 && childrenInArena_) {
    children_ = nullptr;
    childrenInArena_ = false;
  }
  return child;
}

void TXMLItem::SetName(std::string_view name) {
  Edited();
  name_.Assign(name);
  Changed();
}

void TXMLItem::SetText(std::string_view text) {
  Edited();
  ResetPieces();
  text_.Assign(text);
  Changed();
}

// The caller may edit the list, which the arena does not see.
TNameValueList& TXMLItem::Attributes() {
  TextFormEdited();
  return OwnAttributes();
}

TNameValueList& TXMLItem::OwnAttributes() {
  if (attributes_ == nullptr && inArena_) {
    TItemArena* const arena = TItemArena::Of(this);
    attributes_ = new (arena->AllocateOwned(sizeof(TNameValueList), alignof(TNameValueList)))
        TNameValueList(arena);
  } else if (attributes_ == nullptr) {
    attributes_ = new TNameValueList;
  }
  return *attributes_;
}

const TNameValueList& TXMLItem::Attributes() const {
  return attributes_ ? *attributes_ : kNoAttributes;
}

TXMLItem& TXMLItem::Items(int index) const {
  if (index < 0 || index >= Count()) throw EListError(index);
  return *children_[index];
}

TXMLItem& TXMLItem::ItemByName(std::string_view name) {
  const int index = IndexOfName(name, 0);
  if (index >= 0) return *children_[index];
  TXMLItem& child = New();
  child.SetName(name);
  return child;
}

int TXMLItem::IndexOf(const TXMLItem* item) const {
  TXMLItem* const* const end = children_ + count_;
  TXMLItem* const* const found = std::find(static_cast<TXMLItem* const*>(children_), end, item);
  return found == end ? -1 : static_cast<int>(found - children_);
}

int TXMLItem::IndexOfName(std::string_view name, int start) const {
  if (start < 0) throw EListError(start);
  for (int i = start; i < Count(); ++i) {
    if (SameText(children_[i]->name_.View(), name)) return i;
  }
  return -1;
}

TXMLItem& TXMLItem::New() {
  ReserveChild();
  auto* child = new TXMLItem;
  child->parent_ = this;
  child->parser_ = parser_;
  children_[count_++] = child;
  Changed();
  return *child;
}

void TXMLItem::Delete(int index) {
  if (index < 0 || index >= Count()) throw EListError(index);
  std::vector<TXMLItem*> gone{TakeChild(index)};
  FreeAll(gone);
  Changed();
}

void TXMLItem::Move(const TXMLItem* item, int newIndex) {
  const int current = IndexOf(item);
  if (current >= 0 && current == newIndex) return;
  if (newIndex < 0 || newIndex >= Count()) throw EListError(newIndex);
  if (current < 0) throw EListError(current);
  TXMLItem** const from = children_ + current;
  TXMLItem** const to = children_ + newIndex;
  if (current < newIndex) {
    std::rotate(from, from + 1, to + 1);
  } else {
    std::rotate(to, from, from + 1);
  }
}

void TXMLItem::Clear() {
  notify_ = false;
  TextFormEdited();
  FreeChildren();
  if (attributes_) attributes_->Clear();
  name_.Clear();
  ResetPieces();
  text_.Clear();
  notify_ = true;
}

void TXMLItem::ClearFor(TItemArena& heir) {
  FreeChildren(&heir);
  Clear();
}

void TXMLItem::SetParent(TXMLItem* parent) {
  if (parent == nullptr || parent == parent_) return;
  Edited();
  parent->ReserveChild();
  if (parent_ != nullptr) parent_->TakeChild(parent_->IndexOf(this));
  parent->children_[parent->count_++] = this;
  parent_ = parent;
}

// Depth first in child order, from a work list so that any depth fits on the stack.
void TXMLItem::SetParser(TECXMLParser* parser) {
  std::vector<TXMLItem*> pending{this};
  while (!pending.empty()) {
    TXMLItem* item = pending.back();
    pending.pop_back();
    item->parser_ = parser;
    for (std::uint32_t i = item->count_; i > 0; --i) pending.push_back(item->children_[i - 1]);
  }
}

void TXMLItem::Changed() {
  if (notify_ && parser_ != nullptr && parser_->XMLItemChanged) {
    parser_->XMLItemChanged(*parser_, *this);
  }
}

std::uint32_t TXMLItem::PieceCount() const {
  if (pieces_ != nullptr) return pieces_->Count();
  return text_.Empty() ? 0 : 1;
}

TTextPiece TXMLItem::PieceAt(std::uint32_t index) const {
  return pieces_ != nullptr ? (*pieces_)[index] : TTextPiece{0, 0, text_.Marked()};
}

// A piece ends where the CR LF before the next begins.
std::string_view TXMLItem::PieceText(std::uint32_t index) const {
  const std::string_view text = text_.View();
  const std::size_t start = PieceAt(index).start;
  const std::size_t end = index + 1 < PieceCount() ? (*pieces_)[index + 1].start - 2 : text.size();
  return text.substr(start, end - start);
}

// Before any change of the text, which tells where the list lives.
void TXMLItem::ResetPieces() {
  if (pieces_ != nullptr && text_.OnHeap()) TTextPieces::Free(pieces_, nullptr);
  pieces_ = nullptr;
}

// The first piece, standing before all children, needs no list; a list begins with
// the piece that needs one.
void TXMLItem::AddPiece(std::size_t start, std::uint32_t child, bool afterBlank,
                        TItemArena* arena) {
  if (pieces_ == nullptr && start == 0 && child == 0) {
    text_.SetMark(afterBlank);
    return;
  }
  if (pieces_ == nullptr && start != 0) {
    pieces_ = TTextPieces::Add(nullptr, TTextPiece{0, 0, text_.Marked()}, arena);
  }
  pieces_ = TTextPieces::Add(pieces_, TTextPiece{start, child, afterBlank}, arena);
}

// From a work list instead of by recursion, so that any depth fits on the stack: each
// open element gives the pieces that stand before its next child, then that child.
std::string TXMLItem::TextContent() const {
  struct Open {
    const TXMLItem* item;
    std::uint32_t nextChild;
    std::uint32_t nextPiece;
  };
  std::string out;
  bool blank = false;
  std::vector<Open> stack{{this, 0, 0}};
  while (!stack.empty()) {
    Open& top = stack.back();
    const TXMLItem& item = *top.item;
    const bool lastChildDone = top.nextChild >= item.count_;
    for (; top.nextPiece < item.PieceCount(); ++top.nextPiece) {
      const TTextPiece piece = item.PieceAt(top.nextPiece);
      if (piece.child > top.nextChild && !lastChildDone) break;
      const std::string_view text = item.PieceText(top.nextPiece);
      blank = blank || piece.afterBlank;
      if (text.empty()) continue;
      if (blank && !out.empty() && !IsBlank(out.back())) out += ' ';
      out += text;
      blank = false;
    }
    if (lastChildDone) {
      stack.pop_back();
    } else {
      const TXMLItem* const child = item.children_[top.nextChild++];
      stack.push_back({child, 0, 0});
    }
  }
  return out;
}
