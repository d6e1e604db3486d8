// Names in XML namespaces and attribute values, as the feed readers look at them.
#pragma once

#include <string>
#include <string_view>

class TXMLItem;

// The name without its prefix: "dc:date" gives "date", "title" itself.
std::string_view LocalNameOf(std::string_view name);

// The namespace of the element's name, from the nearest declaration of its prefix
// (or of the default namespace, for a name without one); empty when none is declared.
std::string NamespaceOf(const TXMLItem& element);

// An attribute's value as the document writes it, in either kind of quotes.
std::string AttributeOf(const TXMLItem& element, std::string_view name);
