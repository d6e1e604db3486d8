/*
 * Moves the document between root_ and files or streams: the tree does the loading and formatting,
 * while this code opens files, writes the header and runs the events of saving and clearing. For
 * those two, the Before handler runs first and may stop the work, and the closing event fires only
 * after it is done.
 */
#include "xml/ECXMLParser.h"

#include <fstream>
#include <string_view>

#include "text/Text.h"

namespace {

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"ISO8859-1\" ?>\r\n";
constexpr std::string_view kStyleSheetStart = "<?xml-stylesheet type=\"text/xsl\" href=\"";
constexpr std::string_view kStyleSheetEnd = "\"?>\r\n";

// The extension runs from the last "." of the file name, when it has one.
bool IsStyleSheetFileName(std::string_view fileName) {
  const std::size_t dot = fileName.rfind('.');
  const std::size_t slash = fileName.rfind('/');
  // In "/a.xsl/out" the last dot belongs to a folder, so the file has no extension.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
    return false;
  }
  return SameText(fileName.substr(dot), ".xsl");
}

void Write(std::ostream& stream, std::string_view bytes) {
  stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

TECXMLParser::TECXMLParser() { root_.SetParser(this); }

void TECXMLParser::Clear() {
  bool allow = true;
  if (BeforeClear) BeforeClear(*this, allow);
  if (!allow) return;
  root_.Clear();
  if (OnCleared) OnCleared(*this);
}

void TECXMLParser::LoadFromFile(const std::string& fileName) {
  // Unbuffered, the file is read straight into the tokenizer's blocks.
  std::ifstream file;
  // This has to come before open(): on a file already open the library may ignore it.
  file.rdbuf()->pubsetbuf(nullptr, 0);
  file.open(fileName, std::ios::binary);
  if (!file) throw EFOpenError(fileName);
  try {
    root_.LoadFromFileStream(file);
  } catch (const EParserError&) {
    // The failed attempt may have read to the end and set the fail bit, and seekg() does nothing
    // until that is cleared.
    file.clear();
    file.seekg(0);
    root_.LoadFromLargeStream(file);
  }
}

void TECXMLParser::LoadFromStream(std::istream& stream) { root_.LoadFromStream(stream); }

void TECXMLParser::SaveToFile(const std::string& fileName) {
  std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
  if (!file) throw EFCreateError(fileName);
  SaveToStream(file, IsStyleSheetFileName(fileName));
}

void TECXMLParser::SaveToStream(std::ostream& stream, bool isStyleSheetFile) {
  bool allow = true;
  if (BeforeSave) BeforeSave(*this, allow);
  if (!allow) return;
  std::string header(kDeclaration);
  if (!isStyleSheetFile && !TrimView(styleSheet_).empty()) {
    header += kStyleSheetStart;
    header += styleSheet_;
    header += kStyleSheetEnd;
  }
  Write(stream, header);
  Write(stream, root_.AsString(2));
  stream.flush();
  // The flush comes before this check so that an error in writing out buffered bytes shows here,
  // not after OnSaved.
  if (!stream) throw EStreamError("Stream write error");
  if (OnSaved) OnSaved(*this);
}
