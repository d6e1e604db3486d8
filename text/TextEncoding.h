// Character sets: the one converter of the program (the C library's iconv) and the
// checks around it. The core keeps UTF-8 bytes; everything outside is converted once.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

bool IsValidUtf8(std::string_view bytes);

// The names that mean UTF-8 itself, in any letter case: "UTF-8" and "UTF8".
bool IsUtf8Name(std::string_view name);

// The bytes that a character takes at least in the encoding `name`, in any letter case:
// 4 for UTF-32 and UCS-4, 2 for UTF-16, UCS-2 and "UNICODE" (and their variants, such
// as "UTF-16LE"), 1 for any other.
std::size_t CodeUnitOf(std::string_view name);

// `bytes` read in the encoding `name`, as UTF-8. A sequence that the encoding does
// not define becomes U+FFFD and reading goes on behind it; an incomplete one at the
// end becomes one U+FFFD. Nothing when the converter does not know the name.
//
//   DecodeText("Stra\xdf" "e", "ISO-8859-1");  // "Straße"
std::optional<std::string> DecodeText(std::string_view bytes, const std::string& name);

// The same, handed to `sink` piece by piece; false when the converter does not know
// the name.
using TTextSink = std::function<void(std::string_view piece)>;
bool DecodeTextInto(std::string_view bytes, const std::string& name, const TTextSink& sink);

class TConverter;

// The converter of one encoding to UTF-8, opened once, for texts read as DecodeTextInto
// reads them.
//
//   if (auto decoder = TTextDecoder::Open("ISO-8859-2")) decoder->DecodeInto(bytes, sink);
class TTextDecoder {
 public:
  // Nothing when the converter does not know `name`.
  static std::optional<TTextDecoder> Open(const std::string& name);
  TTextDecoder(TTextDecoder&&) noexcept;
  TTextDecoder& operator=(TTextDecoder&&) noexcept;
  ~TTextDecoder();

  // Whether the encoding is UTF-8 itself, which needs no conversion.
  bool IsUtf8() const { return !converter_; }
  void DecodeInto(std::string_view bytes, const TTextSink& sink) const;

 private:
  TTextDecoder(std::string name, std::unique_ptr<TConverter> converter);

  std::string name_;
  std::unique_ptr<TConverter> converter_;  // none for UTF-8
};

// Text for the screen: valid UTF-8 as it is, anything else read as Windows-1250,
// the Central European code page the program was written for.
std::string ScreenText(std::string_view bytes);
