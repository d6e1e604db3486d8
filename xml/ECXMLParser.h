// The parser component: owns one XML document as a tree of TXMLItem, loads it
// from a file or a stream, saves it back, and reports through its events.
#pragma once

#include <functional>
#include <istream>
#include <ostream>
#include <string>

#include "xml/XMLErrors.h"
#include "xml/XMLItem.h"

class TECXMLParser;

// Names the element that changed.
using TXMLItemChanged = std::function<void(TECXMLParser& Sender, TXMLItem& XMLItem)>;
// A handler sets Allow to false to stop the load, save or clear.
using TXMLLoadSaveEvent = std::function<void(TECXMLParser& Sender, bool& Allow)>;
using TXMLNotifyEvent = std::function<void(TECXMLParser& Sender)>;

// The operations of the component that other code may hold it by. Holding it does
// not own the component.
class IXMLParser {
 public:
  static constexpr const char* kId = "{6388C6AB-6393-4AD2-A4AF-22E2BC3F97BF}";

  virtual TXMLItem& RootItem() = 0;
  virtual void Clear() = 0;
  virtual void LoadFromFile(const std::string& fileName) = 0;
  virtual void SaveToFile(const std::string& fileName) = 0;
  virtual void LoadFromStream(std::istream& stream) = 0;
  virtual void SaveToStream(std::ostream& stream, bool isStyleSheetFile) = 0;

 protected:
  ~IXMLParser() = default;
};

class TECXMLParser final : public IXMLParser {
 public:
  TECXMLParser();
  TECXMLParser(const TECXMLParser&) = delete;
  TECXMLParser& operator=(const TECXMLParser&) = delete;

  // The document element after a load; it always exists.
  TXMLItem& RootItem() override { return root_; }
  // Empties the tree unless BeforeClear vetoes it; StyleSheet stays.
  void Clear() override;
  // Reads through the 4096-byte window and, only if that fails with EParserError,
  // reads the file again through one window of its whole size. Fails with
  // EFOpenError "Cannot open file NAME" before any event.
  void LoadFromFile(const std::string& fileName) override;
  // Writes the declaration line, the stylesheet line unless the name ends in
  // ".xsl" in any letter case, and the document. Fails with EFCreateError
  // "Cannot create file NAME" before any event.
  void SaveToFile(const std::string& fileName) override;
  // Loads from the stream's current position, with no fallback.
  void LoadFromStream(std::istream& stream) override;
  // Writes the header in one write and the document, indented by two spaces, in a
  // second; a failing stream ends it with EStreamError before OnSaved.
  void SaveToStream(std::ostream& stream, bool isStyleSheetFile) override;

  // The href of the document's stylesheet; a load without a stylesheet
  // instruction keeps the previous value.
  const std::string& StyleSheet() const { return styleSheet_; }
  void SetStyleSheet(std::string styleSheet) { styleSheet_ = std::move(styleSheet); }
  bool CrLfInAsString() const { return root_.CrLfInAsString(); }
  void SetCrLfInAsString(bool value) { root_.SetCrLfInAsString(value); }

  TXMLNotifyEvent OnSaved;
  TXMLNotifyEvent OnLoaded;
  // Outside loads: an element's Name or Text was written (the element), or New or
  // Delete changed its children (the parent).
  TXMLItemChanged XMLItemChanged;
  TXMLLoadSaveEvent BeforeLoad;
  TXMLLoadSaveEvent BeforeSave;
  TXMLNotifyEvent OnCleared;
  TXMLLoadSaveEvent BeforeClear;

 private:
  TXMLItem root_;
  std::string styleSheet_;
};
