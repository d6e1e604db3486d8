#include "text/TextEncoding.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "text/Text.h"

// The C library's converter from one encoding to UTF-8, closed when it goes.
class TConverter {
 public:
  explicit TConverter(const std::string& from) : cd_(iconv_open("UTF-8", from.c_str())) {}
  ~TConverter() {
    if (Open()) iconv_close(cd_);
  }
  TConverter(const TConverter&) = delete;
  TConverter& operator=(const TConverter&) = delete;

  bool Open() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t Handle() const { return cd_; }

 private:
  iconv_t cd_;
};

namespace {

constexpr const char* kWindows1250 = "WINDOWS-1250";
// Text is decoded in pieces of this size, so that a large document never needs a
// second copy of itself.
constexpr std::size_t kPieceBytes = 64 * 1024;

constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

std::uint64_t Word(const unsigned char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

bool AllAscii8(const unsigned char* p) { return (Word(p) & kHighBits) == 0; }

// The length of the UTF-8 sequence at `i`, 0 when none starts there.
std::size_t SequenceAt(const unsigned char* p, std::size_t n, std::size_t i) {
  const unsigned char c = p[i];
  if (c < 0x80) return 1;
  std::size_t len;
  std::uint32_t cp;
  if ((c & 0xE0) == 0xC0) {
    len = 2;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    len = 3;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    len = 4;
    cp = c & 0x07;
  } else {
    return 0;
  }
  if (i + len > n) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    const unsigned char cc = p[i + k];
    if ((cc & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (cc & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
  static constexpr std::uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

// The converter lets some forms that are not UTF-8 through from "UTF-8", so the
// program checks that encoding itself.
std::string Utf8Repaired(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  std::string out;
  out.reserve(bytes.size() + 16);
  for (std::size_t i = 0; i < bytes.size();) {
    if (const std::size_t length = SequenceAt(p, bytes.size(), i)) {
      out.append(bytes.substr(i, length));
      i += length;
    } else {
      out += kReplacementCharacter;
      ++i;
    }
  }
  return out;
}

// What the converter makes of each of the 256 bytes of an encoding that reads every
// byte on its own, asked once for a whole text: most feeds and pages come in one of
// these, and a byte at a time through the converter costs more than the parse.
class TByteTable {
 public:
  // Nothing for an encoding with sequences of several bytes or with shift states.
  static std::optional<TByteTable> Of(const TConverter& converter) {
    TByteTable table;
    for (int b = 0; b < 256; ++b) {
      iconv(converter.Handle(), nullptr, nullptr, nullptr, nullptr);
      char byte = static_cast<char>(b);
      char* in = &byte;
      std::size_t inLeft = 1;
      char* to = table.utf8_[b].data();
      std::size_t toLeft = table.utf8_[b].size();
      if (iconv(converter.Handle(), &in, &inLeft, &to, &toLeft) == static_cast<std::size_t>(-1)) {
        if (errno != EILSEQ) return std::nullopt;
        std::memcpy(table.utf8_[b].data(), kReplacementCharacter.data(),
                    kReplacementCharacter.size());
        to = table.utf8_[b].data() + kReplacementCharacter.size();
      }
      const auto length = static_cast<std::uint8_t>(to - table.utf8_[b].data());
      if (length == 0) return std::nullopt;
      table.length_[b] = length;
      table.maxLength_ = std::max(table.maxLength_, length);
      if (b < 0x80 && (length != 1 || table.utf8_[b][0] != byte)) table.ascii_ = false;
    }
    return table;
  }

  void DecodeInto(std::string_view bytes, const TTextSink& sink) const {
    std::string piece;
    for (std::size_t at = 0; at < bytes.size(); at += kPieceBytes) {
      DecodeBlock(bytes.substr(at, kPieceBytes), piece);
      sink(piece);
    }
  }

 private:
  void DecodeBlock(std::string_view bytes, std::string& out) const {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    // Eight bytes of slack take the whole words and characters copied at the end.
    out.resize(n * maxLength_ + 8);
    char* to = out.data();
    std::size_t i = 0;
    if (ascii_) {
      // A word is copied whole; only its bytes up to the first one above 127 count.
      while (i + 8 <= n) {
        const std::uint64_t word = Word(p + i);
        std::memcpy(to, &word, 8);
        const std::uint64_t high = word & kHighBits;
        if (high == 0) {
          to += 8;
          i += 8;
          continue;
        }
        const int ascii = (std::endian::native == std::endian::little ? std::countr_zero(high)
                                                                      : std::countl_zero(high)) /
                          8;
        to += ascii;
        i += static_cast<std::size_t>(ascii);
        std::memcpy(to, utf8_[p[i]].data(), 4);
        to += length_[p[i]];
        ++i;
      }
    }
    for (; i < n; ++i) {
      std::memcpy(to, utf8_[p[i]].data(), 4);
      to += length_[p[i]];
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
  }

  std::array<std::array<char, 4>, 256> utf8_{};
  std::array<std::uint8_t, 256> length_{};
  std::uint8_t maxLength_ = 1;
  bool ascii_ = true;  // bytes below 128 read as ASCII
};

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  while (i < n) {
    // Most feeds are mostly ASCII: take it eight bytes at a time.
    if (i + 8 <= n && AllAscii8(p + i)) {
      i += 8;
      continue;
    }
    const std::size_t length = SequenceAt(p, n, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::size_t CodeUnitOf(std::string_view name) {
  for (std::string_view wide : {"UTF-32", "UTF32", "UCS-4", "UCS4"}) {
    if (StartsWithNoCase(name, wide)) return 4;
  }
  for (std::string_view wide : {"UTF-16", "UTF16", "UCS-2", "UCS2", "UNICODE"}) {
    if (StartsWithNoCase(name, wide)) return 2;
  }
  return 1;
}

bool IsUtf8Name(std::string_view name) {
  return name.size() >= 4 && name.size() <= 5 && StartsWithNoCase(name, "UTF") &&
         (name.substr(3) == "-8" || name.substr(3) == "8");
}

std::optional<TTextDecoder> TTextDecoder::Open(const std::string& name) {
  if (IsUtf8Name(name)) return TTextDecoder(name, nullptr);
  auto converter = std::make_unique<TConverter>(name);
  if (!converter->Open()) return std::nullopt;
  return TTextDecoder(name, std::move(converter));
}

TTextDecoder::TTextDecoder(std::string name, std::unique_ptr<TConverter> converter)
    : name_(std::move(name)), converter_(std::move(converter)) {}
TTextDecoder::TTextDecoder(TTextDecoder&&) noexcept = default;
TTextDecoder& TTextDecoder::operator=(TTextDecoder&&) noexcept = default;
TTextDecoder::~TTextDecoder() = default;

bool DecodeTextInto(std::string_view bytes, const std::string& name, const TTextSink& sink) {
  const std::optional<TTextDecoder> decoder = TTextDecoder::Open(name);
  if (!decoder) return false;
  decoder->DecodeInto(bytes, sink);
  return true;
}

void TTextDecoder::DecodeInto(std::string_view bytes, const TTextSink& sink) const {
  if (!converter_) {
    sink(Utf8Repaired(bytes));
    return;
  }
  const TConverter& converter = *converter_;
  if (const std::optional<TByteTable> table = TByteTable::Of(converter)) {
    table->DecodeInto(bytes, sink);
    return;
  }
  iconv(converter.Handle(), nullptr, nullptr, nullptr, nullptr);
  // An undefined character is skipped by the bytes a character takes at least.
  const std::size_t unit = CodeUnitOf(name_);
  std::string piece(kPieceBytes, '\0');
  std::size_t used = 0;
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  // One step of the converter, after handing on a piece that is nearly full; with no
  // input it writes what a stateful encoding still holds.
  const auto step = [&](bool flush) {
    if (piece.size() - used < 16) {
      sink(std::string_view(piece).substr(0, used));
      used = 0;
    }
    char* to = piece.data() + used;
    std::size_t toLeft = piece.size() - used;
    const std::size_t done = flush ? iconv(converter.Handle(), nullptr, nullptr, &to, &toLeft)
                                   : iconv(converter.Handle(), &in, &inLeft, &to, &toLeft);
    used = static_cast<std::size_t>(to - piece.data());
    if (done == static_cast<std::size_t>(-1) && errno == E2BIG) {
      sink(std::string_view(piece).substr(0, used));
      used = 0;
      errno = E2BIG;
    }
    return done != static_cast<std::size_t>(-1);
  };
  while (inLeft > 0) {
    if (step(false) || errno == E2BIG) continue;
    // EILSEQ: a sequence the encoding does not define; EINVAL: one cut off by the end.
    if (piece.size() - used < kReplacementCharacter.size()) {
      sink(std::string_view(piece).substr(0, used));
      used = 0;
    }
    piece.replace(used, kReplacementCharacter.size(), kReplacementCharacter);
    used += kReplacementCharacter.size();
    const std::size_t skipped = errno == EINVAL ? inLeft : std::min(unit, inLeft);
    in += skipped;
    inLeft -= skipped;
  }
  while (!step(true) && errno == E2BIG) {
  }
  sink(std::string_view(piece).substr(0, used));
}

std::optional<std::string> DecodeText(std::string_view bytes, const std::string& name) {
  std::string text;
  text.reserve(bytes.size() + bytes.size() / 4);
  if (!DecodeTextInto(bytes, name, [&](std::string_view piece) { text.append(piece); })) {
    return std::nullopt;
  }
  return text;
}

std::string ScreenText(std::string_view bytes) {
  if (IsValidUtf8(bytes)) return std::string(bytes);
  return DecodeText(bytes, kWindows1250).value_or(std::string(bytes));
}
