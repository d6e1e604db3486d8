// Base64 (RFC 4648), as feeds carry binary content.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The bytes that `text` encodes in base64, with its padding; blanks and line breaks
// may stand anywhere in it. Nothing when it is no base64: a character outside the
// alphabet, padding that is missing or not at the end, or a length that no bytes give.
//
//   DecodeBase64("UmF0\r\nZXM=");  // "Rates"
std::optional<std::string> DecodeBase64(std::string_view text);
