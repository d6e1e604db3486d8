#include "xml/XMLItem.h"

#include <algorithm>

#include "retrieval/Text.h"
#include "xml/ECXMLParser.h"
#include "xml/ItemArena.h"
#include "xml/XMLErrors.h"

namespace {

const TNameValueList kNoAttributes;

}  // namespace

TXMLItem::TXMLItem() = default;

TXMLItem::~TXMLItem() {
  notify_ = false;
  FreeAll(children_);
}

void TXMLItem::operator delete(TXMLItem* item, std::destroying_delete_t) {
  TItemArena* const arena = item->inArena_ ? TItemArena::Of(item) : nullptr;
  item->~TXMLItem();
  if (arena != nullptr) {
    arena->Release();
  } else {
    ::operator delete(item);
  }
}

// Frees the items and their subtrees from a work list instead of by recursion, so
// that any depth fits on the stack, in time linear in the number of items.
void TXMLItem::FreeAll(Children& items) {
  if (items.empty()) return;
  std::vector<std::unique_ptr<TXMLItem>> pending;
  pending.reserve(items.size());
  for (auto& item : items) pending.push_back(std::move(item));
  items.clear();
  while (!pending.empty()) {
    std::unique_ptr<TXMLItem> item = std::move(pending.back());
    pending.pop_back();
    for (auto& child : item->children_) pending.push_back(std::move(child));
    item->children_.clear();
  }
}

void TXMLItem::SetName(std::string_view name) {
  name_.Assign(name);
  Changed();
}

void TXMLItem::SetText(std::string_view text) {
  text_.Assign(text);
  Changed();
}

TNameValueList& TXMLItem::Attributes() {
  if (!attributes_) attributes_ = std::make_unique<TNameValueList>();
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
  const auto found = std::find_if(children_.begin(), children_.end(),
                                  [&](const auto& child) { return child.get() == item; });
  return found == children_.end() ? -1 : static_cast<int>(found - children_.begin());
}

int TXMLItem::IndexOfName(std::string_view name, int start) const {
  if (start < 0) throw EListError(start);
  for (int i = start; i < Count(); ++i) {
    if (SameText(children_[i]->name_.View(), name)) return i;
  }
  return -1;
}

TXMLItem& TXMLItem::AppendChild(TItemArena* arena) {
  // Room for a few children at once: most elements that have any have several.
  if (children_.empty()) children_.reserve(4);
  std::unique_ptr<TXMLItem> child;
  if (arena != nullptr) {
    static_assert(sizeof(TXMLItem) <= TItemArena::kPageSize / 2);
    child.reset(new (arena->Allocate(sizeof(TXMLItem), alignof(TXMLItem))) TXMLItem);
    child->inArena_ = true;
    child->children_ = Children(Children::allocator_type(arena));
  } else {
    child = std::make_unique<TXMLItem>();
  }
  child->parent_ = this;
  child->parser_ = parser_;
  children_.push_back(std::move(child));
  return *children_.back();
}

TXMLItem& TXMLItem::New() {
  TXMLItem& child = AppendChild(nullptr);
  Changed();
  return child;
}

void TXMLItem::Delete(int index) {
  if (index < 0 || index >= Count()) throw EListError(index);
  Children gone;
  gone.push_back(std::move(children_[index]));
  children_.erase(children_.begin() + index);
  FreeAll(gone);
  Changed();
}

void TXMLItem::Move(const TXMLItem* item, int newIndex) {
  const int current = IndexOf(item);
  if (current >= 0 && current == newIndex) return;
  if (newIndex < 0 || newIndex >= Count()) throw EListError(newIndex);
  if (current < 0) throw EListError(current);
  const auto from = children_.begin() + current;
  const auto to = children_.begin() + newIndex;
  if (current < newIndex) {
    std::rotate(from, from + 1, to + 1);
  } else {
    std::rotate(to, from, from + 1);
  }
}

void TXMLItem::Clear() {
  notify_ = false;
  FreeAll(children_);
  if (attributes_) attributes_->Clear();
  name_.Clear();
  text_.Clear();
  notify_ = true;
}

void TXMLItem::SetParent(TXMLItem* parent) {
  if (parent == nullptr || parent == parent_) return;
  std::unique_ptr<TXMLItem> self;
  if (parent_ != nullptr) {
    const auto at = parent_->children_.begin() + parent_->IndexOf(this);
    self = std::move(*at);
    parent_->children_.erase(at);
  } else {
    self.reset(this);
  }
  parent->children_.push_back(std::move(self));
  parent_ = parent;
}

// Depth first in child order, from a work list so that any depth fits on the stack.
void TXMLItem::SetParser(TECXMLParser* parser) {
  std::vector<TXMLItem*> pending{this};
  while (!pending.empty()) {
    TXMLItem* item = pending.back();
    pending.pop_back();
    item->parser_ = parser;
    for (auto child = item->children_.rbegin(); child != item->children_.rend(); ++child) {
      pending.push_back(child->get());
    }
  }
}

void TXMLItem::Changed() {
  if (notify_ && parser_ != nullptr && parser_->XMLItemChanged) {
    parser_->XMLItemChanged(*parser_, *this);
  }
}
