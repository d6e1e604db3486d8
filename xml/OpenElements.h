// The elements a load has opened, and the children each is to have: an element
// takes all of its children at its end tag, in one list of their exact size in
// the tree's arena. Whatever ends the load, what was built stays in the tree.
// Elements deeper than the indentation goes are counted into the text form of the
// one at that depth above them as they close.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#include "xml/ItemArena.h"
#include "xml/TextFormSize.h"
#include "xml/XMLItem.h"

class TXMLItem::OpenElements {
 public:
  // `current` is the element the load writes into, the first to be opened.
  OpenElements(TXMLItem*& current, TItemArena& arena) : current_(current), arena_(arena) {}
  ~OpenElements();
  OpenElements(const OpenElements&) = delete;
  OpenElements& operator=(const OpenElements&) = delete;

  // A new child of the current element, in the arena; `opens` when it is to be
  // the next current element. Inline, as the close of a childless element: a load
  // does both for almost every element.
  [[gnu::always_inline]] TXMLItem& NewChild(bool opens) {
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
  // How many children the current element has so far.
  std::uint32_t ChildCount() const {
    return static_cast<std::uint32_t>(children_.size() - starts_.back());
  }
  // The current element's end tag.
  void Close() {
    const std::size_t level = starts_.size() - 1;
    // The element opened at each level stands just before where its children start.
    if (level > kPrefetchAhead) Prefetch(children_[starts_[level - kPrefetchAhead] - 1]);
    if (children_.size() != starts_.back()) {
      TakeChildren();
    } else {
      starts_.pop_back();
    }
    if (level >= TTextFormSize::kDeepestIndent) CountDeep(*current_, level);
  }
  // A child made for an empty tag, once it has taken the tag.
  void CloseEmpty(const TXMLItem& child) {
    if (starts_.size() >= TTextFormSize::kDeepestIndent) CountDeep(child, starts_.size());
  }
  // Ends every element still open, innermost first.
  void CloseAll();
  // The load has read its tree without an error: CloseAll, and the arena keeps
  // what was counted.
  void End() {
    CloseAll();
    arena_.KeepLinesBelow(std::move(linesBelow_));
  }

 private:
  // Close of an element with children.
  void TakeChildren();
  // Counts a complete element `level` levels down, at least kDeepestIndent.
  void CountDeep(const TXMLItem& item, std::size_t level);

  TXMLItem*& current_;
  TItemArena& arena_;
  std::vector<TXMLItem*> children_;
  // Where the children of each open element start in `children_`.
  std::vector<std::size_t> starts_{0};
  // The lines below each element at kDeepestIndent levels that has children, and
  // those counted since the last one closed.
  std::vector<TLinesBelow> linesBelow_;
  TTextFormSize::Lines deep_;
};
