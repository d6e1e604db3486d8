// A parser whose every event writes a line into a log, and helpers to load text.
#pragma once

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "xml/ECXMLParser.h"

// The stream is a local, so it is gone when the call returns; what a test inspects afterwards is
// the tree the parser has built.
inline void LoadText(TECXMLParser& parser, const std::string& text) {
  std::istringstream in(text);
  parser.LoadFromStream(in);
}

struct LoggedParser {
  // The handlers capture this, so a LoggedParser has to stay where it was constructed: a copy's
  // handlers would go on writing to the log of the original.
  LoggedParser() {
    parser.XMLItemChanged = [this](TECXMLParser&, TXMLItem& item) {
      log.push_back("XMLItemChanged " + std::string(item.Name()));
    };
    parser.BeforeLoad = [this](TECXMLParser&, bool& allow) {
      log.push_back("BeforeLoad");
      // The flag is read when the event fires, not when the handler is set, so a test can load
      // once and then set allowLoad to false to veto the next load.
      allow = allowLoad;
    };
    parser.OnLoaded = [this](TECXMLParser&) { log.push_back("OnLoaded"); };
    parser.BeforeSave = [this](TECXMLParser&, bool& allow) {
      log.push_back("BeforeSave");
      allow = allowSave;
    };
    parser.OnSaved = [this](TECXMLParser&) { log.push_back("OnSaved"); };
    parser.BeforeClear = [this](TECXMLParser&, bool& allow) {
      log.push_back("BeforeClear");
      allow = allowClear;
    };
    parser.OnCleared = [this](TECXMLParser&) { log.push_back("OnCleared"); };
  }

  // The lines logged since the last call.
  std::vector<std::string> Take() { return std::exchange(log, {}); }

  TECXMLParser parser;
  std::vector<std::string> log;
  bool allowLoad = true;
  bool allowSave = true;
  bool allowClear = true;
};
