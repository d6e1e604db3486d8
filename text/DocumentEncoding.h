// Which encoding a downloaded document is written in, and its text as UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// What names a document's encoding inside it: the XML declaration, or an HTML
// page's meta charset.
enum class TMarkup { Xml, Html };

// The charset parameter of an HTTP Content-Type value, without quotes; empty when
// there is none.
//
//   CharsetOf("text/xml; charset=\"ISO-8859-2\"");  // "ISO-8859-2"
std::string CharsetOf(std::string_view contentType);

// Rewrites the working file at `path` as UTF-8 when it is in another encoding, so
// that every reader after it sees the text the screen shows. The encoding is the first of:
// a byte order mark (UTF-8, UTF-16 LE or BE); the charset of the HTTP `contentType`; the
// encoding that the document names in its first 1024 bytes (an XML declaration at its
// start, or else a page's meta element); UTF-8 when the bytes are valid UTF-8; Windows-1250.
// A name the converter does not know is passed over as if none were given. A file in
// UTF-8 is left as it is (a byte order mark too, as text before the document element,
// which nothing shows), and one that names UTF-8 is not read beyond its first 1024 bytes.
// The text replaces the file in one step, so a failure leaves it as downloaded. Throws
// EActionError when the file cannot be read or written.
void ConvertWorkingFile(const std::string& path, std::string_view contentType, TMarkup markup);
