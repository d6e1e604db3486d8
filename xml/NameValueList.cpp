#include "xml/NameValueList.h"

#include <algorithm>
#include <new>

#include "text/Text.h"
#include "xml/ItemArena.h"
#include "xml/XMLErrors.h"

namespace {

std::string_view NameOf(std::string_view line) {
  const std::size_t equals = line.find('=');
  return equals == std::string_view::npos ? std::string_view() : line.substr(0, equals);
}

bool HasName(std::string_view line) { return line.find('=') != std::string_view::npos; }

}  // namespace

// FNV-1a over the name in capitals, then mixed: the search starts at the hash's top
// bits, which FNV-1a alone leaves the same for names that differ only at their end.
std::size_t TNameValueList::HashOf(std::string_view name) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : name) {
    hash ^= static_cast<unsigned char>(UpperAscii(c));
    hash *= 1099511628211ull;
  }
  hash ^= hash >> 33;
  hash *= 0xff51afd7ed558ccdull;
  hash ^= hash >> 33;
  return static_cast<std::size_t>(hash);
}

TNameValueList::~TNameValueList() { FreeLines(); }

// The lines of an arena's list are all in the arena.
void TNameValueList::FreeLines() {
  if (arena_ == nullptr) {
    for (std::uint32_t i = 0; i < count_; ++i) lines_[i].~TItemText();
    if (lines_ != &first_.line) ::operator delete(lines_);
  }
  lines_ = &first_.line;
  count_ = 0;
  room_ = 1;
}

void TNameValueList::Grow() {
  if (room_ > UINT32_MAX / 2) throw std::bad_alloc();
  // A list that outgrows its own room mostly holds a few lines more.
  const std::uint32_t room = room_ == 1 ? 4 : 2 * room_;
  const std::size_t bytes = room * sizeof(TItemText);
  auto* bigger = static_cast<TItemText*>(
      arena_ != nullptr ? arena_->AllocateOwned(bytes, alignof(TItemText)) : ::operator new(bytes));
  for (std::uint32_t i = 0; i < count_; ++i) {
    new (bigger + i) TItemText(std::move(lines_[i]));
    lines_[i].~TItemText();
  }
  if (arena_ == nullptr && lines_ != &first_.line) ::operator delete(lines_);
  lines_ = bigger;
  room_ = room;
}

void TNameValueList::IndexAdded() {
  if (!index_) return Reindex();
  if (4 * std::size_t{count_} > 3 * index_->size()) GrowIndex();
  IndexLine(Count() - 1);
}

// The old slots in their order give the new ones in theirs, near twice their
// position: the writes run forward through the new index instead of all over it.
// Each name keeps its first line.
void TNameValueList::GrowIndex() {
  const std::vector<std::uint64_t>& old = *index_;
  if (old.size() > (std::size_t{1} << 31)) throw std::bad_alloc();
  auto bigger = std::make_unique<std::vector<std::uint64_t>>(2 * old.size(), 0);
  std::vector<std::uint64_t>& index = *bigger;
  const std::size_t mask = index.size() - 1;
  for (const std::uint64_t held : old) {
    if (held == 0) continue;
    std::size_t slot = HomeOf(held, index.size());
    while (index[slot] != 0) slot = (slot + 1) & mask;
    index[slot] = held;
  }
  index_ = std::move(bigger);
}

void TNameValueList::Add(std::string_view line) {
  NewLine()->Assign(line, arena_);
  LineAdded();
}

void TNameValueList::ClearFilled() {
  FreeLines();
  index_.reset();
}

std::size_t TNameValueList::SlotOf(std::string_view name, std::size_t hash) const {
  const std::uint64_t tag = TagOf(hash);
  const std::vector<std::uint64_t>& index = *index_;
  const std::size_t mask = index.size() - 1;
  for (std::size_t slot = HomeOf(tag, index.size());; slot = (slot + 1) & mask) {
    const std::uint64_t held = index[slot];
    if (held == 0) return slot;
    if ((held & ~0xFFFFFFFFull) == tag &&
        SameText(NameOf(lines_[static_cast<std::uint32_t>(held) - 1].View()), name)) {
      return slot;
    }
  }
}

// A name already indexed keeps its earlier line.
void TNameValueList::IndexLine(int index) {
  const std::string_view line = lines_[index].View();
  if (!HasName(line)) return;
  const std::string_view name = NameOf(line);
  const std::size_t hash = HashOf(name);
  std::uint64_t& slot = (*index_)[SlotOf(name, hash)];
  if (slot == 0) {
    slot = TagOf(hash) | (static_cast<std::uint32_t>(index) + 1);
  } else {
    uniqueNames_ = false;
  }
}

void TNameValueList::Reindex() {
  index_.reset();
  if (Count() < kIndexedFrom) return;
  std::size_t size = 64;
  while (size < 2 * std::size_t{count_}) size *= 2;
  uniqueNames_ = true;
  if (arena_ != nullptr && !kept_) {
    arena_->Keep(this);
    kept_ = true;
  }
  index_ = std::make_unique<std::vector<std::uint64_t>>(size, 0);
  for (int i = 0; i < Count(); ++i) IndexLine(i);
}

void TNameValueList::Check(int index) const {
  if (index < 0 || index >= Count()) throw EListError(index);
}

std::string_view TNameValueList::Strings(int index) const {
  Check(index);
  return lines_[index].View();
}

void TNameValueList::Delete(int index) {
  Check(index);
  for (std::uint32_t i = index; i + 1 < count_; ++i) lines_[i] = std::move(lines_[i + 1]);
  lines_[--count_].~TItemText();
  if (index_) Reindex();
}

std::string TNameValueList::Names(int index) const { return std::string(NameOf(Strings(index))); }

std::string TNameValueList::ValueFromIndex(int index) const {
  const std::string_view line = Strings(index);
  const std::size_t equals = line.find('=');
  return equals == std::string_view::npos ? std::string() : std::string(line.substr(equals + 1));
}

void TNameValueList::SetValueFromIndex(int index, std::string_view value) {
  if (value.empty()) {
    Delete(index);
    return;
  }
  const bool named = HasName(Strings(index));
  std::string line = Names(index);
  line += '=';
  line += value;
  lines_[index].Assign(line, arena_);
  // A line without "=" takes the empty name, which an earlier line may hold.
  if (index_ && !named) Reindex();
}

int TNameValueList::IndexOfName(std::string_view name) const {
  if (index_) return static_cast<int>(static_cast<std::uint32_t>((*index_)[SlotOf(name)])) - 1;
  // A line holds the name when the name and then "=" start it, and the name
  // holds no "=" of its own; the last is rarely worth asking.
  for (int i = 0; i < Count(); ++i) {
    const std::string_view line = lines_[i].View();
    if (line.size() > name.size() && line[name.size()] == '=' &&
        SameText(line.substr(0, name.size()), name) && name.find('=') == std::string_view::npos) {
      return i;
    }
  }
  return -1;
}

std::string TNameValueList::Values(std::string_view name) const {
  const int index = IndexOfName(name);
  return index < 0 ? std::string() : ValueFromIndex(index);
}

std::string_view TNameValueList::ValueOfNameAt(int index) const {
  const std::string_view line = Strings(index);
  const std::size_t equals = line.find('=');
  if (index_ && uniqueNames_ && equals != std::string_view::npos) return line.substr(equals + 1);
  const int first = IndexOfName(NameOf(line));
  if (first < 0) return {};
  const std::string_view found = lines_[first].View();
  return found.substr(found.find('=') + 1);
}

void TNameValueList::SetValues(std::string_view name, std::string_view value) {
  const int index = IndexOfName(name);
  if (index >= 0) {
    SetValueFromIndex(index, value);
  } else if (!value.empty()) {
    std::string line(name);
    line += '=';
    line += value;
    Add(line);
  }
}
