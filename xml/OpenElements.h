// The elements a load has opened, and the children each is to have: an element
// takes all of its children at its end tag, in one list of their exact size in
// the tree's arena. Whatever ends the load, what was built stays in the tree.
#pragma once

#include <cstddef>
#include <vector>

#include "xml/XMLItem.h"

class TXMLItem::OpenElements {
 public:
  // `current` is the element the load writes into, the first to be opened.
  OpenElements(TXMLItem*& current, TItemArena& arena) : current_(current), arena_(arena) {}
  ~OpenElements();
  OpenElements(const OpenElements&) = delete;
  OpenElements& operator=(const OpenElements&) = delete;

  // A new child of the current element, in the arena; `opens` when it is to be
  // the next current element.
  TXMLItem& NewChild(bool opens);
  // The current element's end tag.
  void Close();
  // Ends every element still open, innermost first.
  void CloseAll();

 private:
  TXMLItem*& current_;
  TItemArena& arena_;
  std::vector<TXMLItem*> children_;
  // Where the children of each open element start in `children_`.
  std::vector<std::size_t> starts_{0};
};
