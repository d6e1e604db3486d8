// A list of name=value lines, as an element keeps its attributes. Names are
// matched without regard to letter case, and the first line of a name wins.
//
//   list.Add("href=a.xsl");
//   list.Values("HREF");  // "a.xsl"
#pragma once

#include <bit>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "xml/ItemText.h"

class TItemArena;

class TNameValueList {
 public:
  TNameValueList() = default;
  // A list whose lines live in the arena of the element that owns it, with it.
  explicit TNameValueList(TItemArena* arena) : arena_(arena) {}
  ~TNameValueList();
  TNameValueList(const TNameValueList&) = delete;
  TNameValueList& operator=(const TNameValueList&) = delete;

  int Count() const { return static_cast<int>(count_); }
  // Whether freeing it has anything to give back to the heap.
  bool OnHeap() const { return arena_ == nullptr || index_ != nullptr; }
  // Whether its arena frees what it holds on the heap, when it has an arena.
  bool KeptByArena() const { return kept_; }
  // The whole line at a position, valid until the list changes; any other index
  // fails with EListError.
  std::string_view Strings(int index) const;
  void Add(std::string_view line);
  // Adds a line of at most `size` bytes (at least one) written in place: the
  // caller writes it at the room returned, then CommitLine keeps the first `used`
  // of them (at least one). Nothing else may change the list in between.
  char* ReserveLine(std::size_t size) { return NewLine()->Reserve(size, arena_); }
  void CommitLine(std::size_t used) {
    TItemText& line = lines_[count_];
    if (used < line.View().size()) line.Commit(used, arena_);
    LineAdded();
  }
  void Delete(int index);
  // A list without lines and without room of its own has nothing to free.
  void Clear() {
    if (count_ != 0 || lines_ != &first_.line) ClearFilled();
  }

  // The part of a line before its first "=", empty when it has none.
  std::string Names(int index) const;
  // The part of a line after its first "=".
  std::string ValueFromIndex(int index) const;
  // Replaces the value of a line, keeping its name; an empty value deletes it.
  void SetValueFromIndex(int index, std::string_view value);

  // The first line with that name, or -1; lines without "=" have no name.
  int IndexOfName(std::string_view name) const;
  // Whether it keeps an index of its names, as a long list does.
  bool Indexed() const { return index_ != nullptr; }
  // Asks the memory of a long list's index for the name ahead of its look-up, so
  // that a tag of many attributes does not wait for each one in turn.
  void Prefetch(std::string_view name) const {
    if (index_) __builtin_prefetch(index_->data() + HomeOf(TagOf(HashOf(name)), index_->size()));
  }
  // The value of the first line with that name, empty when there is none.
  std::string Values(std::string_view name) const;
  // Values(Names(index)) without copies, valid until the list changes: a long list
  // whose names are all different answers without a look-up, as writing a tag asks
  // it of every line in turn.
  std::string_view ValueOfNameAt(int index) const;
  // Sets the value of the first line with that name, adding one when there is
  // none; an empty value deletes the line.
  void SetValues(std::string_view name, std::string_view value);

 private:
  // Short lists are searched line by line; a longer one keeps an index of names,
  // so that a tag with any number of attributes loads in linear time.
  static constexpr int kIndexedFrom = 16;

  void Check(int index) const;
  void ClearFilled();
  // The slot after the last line, with room made for it. Adding a line is
  // inline, as a load adds one for each attribute.
  TItemText* NewLine() {
    if (count_ == room_) Grow();
    return new (lines_ + count_) TItemText;
  }
  void Grow();
  // Counts the line in that slot; a long list indexes it.
  void LineAdded() {
    ++count_;
    if (index_ || count_ >= kIndexedFrom) IndexAdded();
  }
  void IndexAdded();
  // The slot of the index that holds the name's first line, or the empty slot
  // where it would go.
  std::size_t SlotOf(std::string_view name) const { return SlotOf(name, HashOf(name)); }
  std::size_t SlotOf(std::string_view name, std::size_t hash) const;
  static std::size_t HashOf(std::string_view name);
  // The high half of a hash, as a slot keeps it.
  static std::uint64_t TagOf(std::size_t hash) {
    return static_cast<std::uint64_t>(hash >> 32) << 32;
  }
  // The slot where the search for a name starts: the top bits of its tag, so that
  // an index twice the size is made from the slots in their order, without the
  // names.
  static std::size_t HomeOf(std::uint64_t tag, std::size_t size) {
    return static_cast<std::size_t>((tag >> 32) >> (32 - std::countr_zero(size)));
  }
  // Doubles the index.
  void GrowIndex();
  void IndexLine(int index);
  void Reindex();
  void FreeLines();

  TItemArena* arena_ = nullptr;
  // The room of the first line is the list's own, as most tags have one
  // attribute, and a line lives there only while counted. A longer list's lines
  // are in the arena or on the heap with the list, in room for four, then for
  // twice as many each time.
  union FirstRoom {
    FirstRoom() {}
    ~FirstRoom() {}
    TItemText line;
  } first_;
  TItemText* lines_ = &first_.line;
  std::uint32_t count_ = 0;
  std::uint32_t room_ = 1;
  // Open addressing over the names: each slot holds, for the first line of a
  // name, the line's index plus one in its low half and the high half of the
  // name's hash in its high half, or 0; its size is a power of two from 64 to
  // 2^32, at least 4/3 of the lines, so that a long list's look-ups stay in cache
  // as long as they can.
  // Made only for a long list, so that a short one stays small; always on the
  // heap, so an arena list that has one is kept in the arena's list of lists to
  // free.
  std::unique_ptr<std::vector<std::uint64_t>> index_;
  bool kept_ = false;
  // With an index: no two indexed lines have the same name.
  bool uniqueNames_ = true;
};
