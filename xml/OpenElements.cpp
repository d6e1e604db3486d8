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

void TXMLItem::OpenElements::TakeChildren() {
  TXMLItem& item = *current_;
  const std::size_t start = starts_.back();
  const std::size_t count = children_.size() - start;
  if (count > UINT32_MAX / 2 + 1) throw std::bad_alloc();
  item.children_ =
      static_cast<TXMLItem**>(arena_.AllocateOwned(count * sizeof(TXMLItem*), alignof(TXMLItem*)));
  std::memcpy(item.children_, children_.data() + start, count * sizeof(TXMLItem*));
  item.count_ = static_cast<std::uint32_t>(count);
  item.childrenInArena_ = true;
  children_.resize(start);
  starts_.pop_back();
}

void TXMLItem::OpenElements::CloseAll() {
  for (; !starts_.empty(); current_ = current_->parent_) Close();
}

// Each element deeper than kDeepestIndent closes before the one at that depth above
// it, and after the one at that depth before it.
void TXMLItem::OpenElements::CountDeep(const TXMLItem& item, std::size_t level) {
  if (level > TTextFormSize::kDeepestIndent) {
    deep_ += item.TextFormLines();
  } else if (item.count_ > 0) {
    linesBelow_.push_back({&item, deep_});
    deep_ = {};
  }
}
