/*
 * Turns a UTF-8 text into another encoding through iconv in a single call, refusing texts that do
 * not convert exactly.
 */
#include "tests/support/EncodedText.h"

#include <iconv.h>

#include <stdexcept>

std::string EncodedText(std::string_view utf8, const char* name) {
  const iconv_t cd = iconv_open(name, "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error(std::string("no ") + name);
  std::string out(utf8.size() * 4 + 8, '\0');
  char* in = const_cast<char*>(utf8.data());
  std::size_t inLeft = utf8.size();
  char* to = out.data();
  std::size_t toLeft = out.size();
  const std::size_t done = iconv(cd, &in, &inLeft, &to, &toLeft);
  iconv_close(cd);
  // iconv returns the number of characters it converted irreversibly, so a count above zero means
  // a substitute was written.
  if (done == static_cast<std::size_t>(-1) || done > 0) {
    throw std::runtime_error(std::string(utf8) + " has no form in " + name);
  }
  out.resize(out.size() - toLeft);
  return out;
}
