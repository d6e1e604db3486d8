#include "xml/XMLNames.h"

#include "xml/XMLItem.h"
#include "xml/XMLText.h"

std::string_view PrefixOf(std::string_view name) {
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
}

std::string_view LocalNameOf(std::string_view name) {
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

std::string AttributeOf(const TXMLItem& element, std::string_view name) {
  return std::string(UnquotedValue(element.Attributes().Values(name)));
}

std::string NamespaceOf(const TXMLItem& element) {
  const std::string_view prefix = PrefixOf(element.Name());
  const std::string attribute = prefix.empty() ? "xmlns" : "xmlns:" + std::string(prefix);
  for (const TXMLItem* e = &element; e != nullptr; e = e->Parent()) {
    if (e->Attributes().IndexOfName(attribute) >= 0) return AttributeOf(*e, attribute);
  }
  return {};
}

bool IsElement(const TXMLItem& element, std::string_view ns, std::string_view localName) {
  return LocalNameOf(element.Name()) == localName && NamespaceOf(element) == ns;
}
