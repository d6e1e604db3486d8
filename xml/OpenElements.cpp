#include "xml/OpenElements.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "xml/ItemArena.h"

// Only an error ends a load with elements open; memory running out on the way
// out leaves those children unattached rather than ending the program.
TXMLItem::OpenElements::~OpenElements() {
  try {
    CloseAll();
  } catch (const std::bad_alloc&) {
  }
}

TXMLItem& TXMLItem::OpenElements::NewChild(bool opens) {
  static_assert(sizeof(TXMLItem) <= TItemArena::kPageSize / 2);
  if (children_.size() == children_.capacity()) children_.reserve(2 * children_.size() + 64);
  auto* child = new (arena_.Allocate(sizeof(TXMLItem), alignof(TXMLItem))) TXMLItem;
  child->inArena_ = true;
  child->parent_ = current_;
  child->parser_ = current_->parser_;
  children_.push_back(child);
  // Should this fail, the child stays one of the current element's.
  if (opens) starts_.push_back(children_.size());
  return *child;
}

void TXMLItem::OpenElements::Close() {
  TXMLItem& item = *current_;
  const std::size_t start = starts_.back();
  const std::size_t count = children_.size() - start;
  if (count > 0) {
    if (count > UINT32_MAX / 2 + 1) throw std::bad_alloc();
    item.children_ = static_cast<TXMLItem**>(
        arena_.AllocateOwned(count * sizeof(TXMLItem*), alignof(TXMLItem*)));
    std::memcpy(item.children_, children_.data() + start, count * sizeof(TXMLItem*));
    item.count_ = static_cast<std::uint32_t>(count);
    item.childrenInArena_ = true;
  }
  children_.resize(start);
  starts_.pop_back();
}

void TXMLItem::OpenElements::CloseAll() {
  for (; !starts_.empty(); current_ = current_->parent_) Close();
}
