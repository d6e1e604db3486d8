// Memory for the elements of one loaded tree, handed out from large blocks and
// given back in them: building a tree makes one allocation per block instead of
// one per element, and freeing it frees the blocks once its last element is gone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "xml/TextFormSize.h"

class TItemArena {
 public:
  // Blocks are made of pages whose start names the arena, so that the arena of any
  // room it handed out can be found from the room's address; no room crosses the
  // end of a page.
  static constexpr std::size_t kPageSize = 4096;

  // A new arena for the elements a load builds below `tree`, held by the caller
  // until it calls Release.
  static TItemArena* Create(const void* tree) { return new TItemArena(tree); }
  TItemArena(const TItemArena&) = delete;
  TItemArena& operator=(const TItemArena&) = delete;

  // Room for one object that fits a page, at a power-of-two `alignment`, which
  // holds the arena until it is given back with Release. The rooms of one arena
  // are given back on one thread at a time.
  void* Allocate(std::size_t size, std::size_t alignment) {
    void* room = InPage(size, alignment);
    ++holds_;
    return room;
  }
  // Room for what an element of this arena owns (its name, text or child list),
  // living as long as the arena; it takes no hold of its own. Large rooms get
  // blocks of their own.
  void* AllocateOwned(std::size_t size, std::size_t alignment) {
    return size <= kLargeRoom ? InPage(size, alignment) : Apart(size);
  }
  char* AllocateBytes(std::size_t size) { return static_cast<char*>(AllocateOwned(size, 1)); }
  // Gives back the unused end of the last bytes handed out, from `end` on.
  void Shrink(const char* room, std::size_t size, const char* end) {
    if (size <= kLargeRoom && room + size == next_) next_ = const_cast<char*>(end);
  }
  // The arena that handed out the room.
  static TItemArena* Of(const void* room);
  // Gives back holds; the last frees the blocks.
  void Release(std::size_t holds = 1);

  // While the arena is intact, its live elements are exactly the tree its load
  // built below `tree`, and they own nothing on the heap but what the objects kept
  // here hold: freeing that tree is then destroying those and freeing the blocks,
  // without a visit of each element. Any other change to them ends it for good.
  bool HoldsTreeOf(const void* tree) const { return intact_ && tree_ == tree; }
  void Edited() { intact_ = false; }
  // An object in this arena that holds memory of the heap (an attribute list that
  // outgrew its room): it is destroyed when the tree is.
  template <class T>
  void Keep(T* object) {
    kept_.push_back({object, [](void* o) { static_cast<T*>(o)->~T(); }});
  }
  // What its load counted below each element kDeepestIndent levels down, in
  // document order, once the load has read the whole tree without an error.
  void KeepLinesBelow(std::vector<TLinesBelow>&& below) {
    linesBelow_ = std::move(below);
    sized_ = true;
  }
  // Those counts while they hold: the tree is intact and no edit it does not track
  // changed its text form since.
  const std::vector<TLinesBelow>* LinesBelowOf(const void* tree) const {
    return sized_ && HoldsTreeOf(tree) ? &linesBelow_ : nullptr;
  }
  // An edit that leaves the tree intact but may change its text form.
  void TextSizeChanged() { sized_ = false; }
  // Frees the intact tree at once, whatever holds are left. Its blocks go on to
  // `heir`, when given, which uses them before it asks for new ones.
  void Drop(TItemArena* heir = nullptr);
  // Frees the blocks handed on that were not used.
  void FreeSpare();

 private:
  explicit TItemArena(const void* tree) : tree_(tree) {}
  ~TItemArena();
  void StartPage();
  // Larger rooms would leave too much of a page unused.
  static constexpr std::size_t kLargeRoom = 512;

  // Rooms are handed out inline: a load asks for several for each element.
  void* InPage(std::size_t size, std::size_t alignment) {
    const auto padding = [&] {
      return (0 - reinterpret_cast<std::uintptr_t>(next_)) & (alignment - 1);
    };
    if (next_ == nullptr || static_cast<std::size_t>(pageEnd_ - next_) < padding() + size) {
      StartPage();
    }
    next_ += padding();
    void* room = next_;
    next_ += size;
    return room;
  }
  void* Apart(std::size_t size);

  std::vector<char*> blocks_;
  std::vector<char*> apart_;
  std::vector<char*> spare_;
  struct TKept {
    void* object;
    void (*destroy)(void*);
  };
  std::vector<TKept> kept_;
  char* blockEnd_ = nullptr;
  // The unused rest of the current page, and the start of the next one.
  char* next_ = nullptr;
  char* pageEnd_ = nullptr;
  std::size_t holds_ = 1;
  const void* tree_;
  std::vector<TLinesBelow> linesBelow_;
  bool intact_ = true;
  bool sized_ = false;
};
