// Qualified names, namespaces and attribute values of a loaded tree, for readers that know
// a document by its namespace rather than by the prefix it happens to use.
#pragma once

#include <string>
#include <string_view>

class TXMLItem;

// "atom" and "feed" of "atom:feed"; a name without a colon has no prefix.
std::string_view PrefixOf(std::string_view name);
std::string_view LocalNameOf(std::string_view name);

// An attribute's value as the document writes it, in double or single quotes, without
// them; empty when the element has no such attribute or an empty one.
std::string AttributeOf(const TXMLItem& element, std::string_view name);

// The namespace of the element's name, from the nearest declaration of its prefix (or of
// the default namespace) on it or its ancestors; empty when none is declared.
std::string NamespaceOf(const TXMLItem& element);

// Whether the element's local name is `localName` and its namespace `ns`, whatever prefix
// it is written with.
bool IsElement(const TXMLItem& element, std::string_view ns, std::string_view localName);
