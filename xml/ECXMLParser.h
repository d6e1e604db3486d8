// Placeholder until the XML reader lands.
#pragma once

class TECXMLParser {
 public:
  void SetCrLfInAsString(bool) {}
};
