// Memory for the elements of one loaded tree, handed out from large blocks and
// given back in them: building a tree makes one allocation per block instead of
// one per element, and freeing it frees the blocks once its last element is gone.
#pragma once

#include <cstddef>
#include <vector>

class TItemArena {
 public:
  // Each block starts at a multiple of its size, so that the arena of any room it
  // handed out can be found from the room's address.
  static constexpr std::size_t kBlockSize = 64 * 1024;

  // A new arena, held by the caller until it calls Release.
  static TItemArena* Create() { return new TItemArena; }
  TItemArena(const TItemArena&) = delete;
  TItemArena& operator=(const TItemArena&) = delete;

  // Room for one object of at most a few KB, which holds the arena until it is
  // given back with Release. The rooms of one arena are given back on one thread
  // at a time.
  void* Allocate(std::size_t size, std::size_t alignment);
  // The arena that handed out the room.
  static TItemArena* Of(const void* room);
  // Gives back one hold; the last frees the blocks.
  void Release();

 private:
  TItemArena() = default;
  ~TItemArena();

  std::vector<char*> blocks_;
  char* next_ = nullptr;
  char* end_ = nullptr;
  std::size_t holds_ = 1;
};
