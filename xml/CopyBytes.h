// Copies of the few bytes most names and texts of a document hold, without a
// library call: two overlapping moves of up to 8 bytes each take 1 to 16 of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

inline void CopyBytes(char* to, const char* from, std::size_t size) {
  const auto move = [&]<typename Word>(Word) {
    Word head;
    Word tail;
    std::memcpy(&head, from, sizeof(Word));
    std::memcpy(&tail, from + size - sizeof(Word), sizeof(Word));
    std::memcpy(to, &head, sizeof(Word));
    std::memcpy(to + size - sizeof(Word), &tail, sizeof(Word));
  };
  if (size > 16) {
    std::memcpy(to, from, size);
  } else if (size >= 8) {
    move(std::uint64_t{});
  } else if (size >= 4) {
    move(std::uint32_t{});
  } else if (size >= 2) {
    move(std::uint16_t{});
  } else if (size == 1) {
    *to = *from;
  }
}
