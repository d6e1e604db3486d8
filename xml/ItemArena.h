// Memory for the elements of one loaded tree, handed out from large blocks and
// given back in them: building a tree makes one allocation per block instead of
// one per element, and freeing it frees the blocks once its last element is gone.
#pragma once

#include <cstddef>
#include <vector>

class TItemArena {
 public:
  // Blocks are made of pages whose start names the arena, so that the arena of any
  // room it handed out can be found from the room's address; no room crosses the
  // end of a page.
  static constexpr std::size_t kPageSize = 4096;

  // A new arena, held by the caller until it calls Release.
  static TItemArena* Create() { return new TItemArena; }
  TItemArena(const TItemArena&) = delete;
  TItemArena& operator=(const TItemArena&) = delete;

  // Room for one object that fits a page, which holds the arena until it is given
  // back with Release. The rooms of one arena are given back on one thread at a
  // time.
  void* Allocate(std::size_t size, std::size_t alignment);
  // Room for the bytes of a text of an element of this arena, living as long as the
  // arena; it takes no hold of its own. Long texts get blocks of their own.
  char* AllocateBytes(std::size_t size);
  // Gives back the unused end of the last bytes handed out, from `end` on.
  void Shrink(const char* room, std::size_t size, const char* end);
  // The arena that handed out the room.
  static TItemArena* Of(const void* room);
  // Gives back holds; the last frees the blocks.
  void Release(std::size_t holds = 1);

 private:
  TItemArena() = default;
  ~TItemArena();
  void StartPage();

  std::vector<char*> blocks_;
  std::vector<char*> longTexts_;
  char* blockEnd_ = nullptr;
  // The unused rest of the current page, and the start of the next one.
  char* next_ = nullptr;
  char* pageEnd_ = nullptr;
  std::size_t holds_ = 1;
};
