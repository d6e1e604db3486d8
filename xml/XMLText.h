// Conversions between stored and written element text, and the parts of a tag.
#pragma once

#include <string>
#include <string_view>

class TNameValueList;

// The written form of a stored text: "&", "<", ">" and the double quote become
// entities, and each CR LF becomes the markup "<br/>".
std::string EscapeXMLText(std::string_view text);
void AppendEscapedXMLText(std::string& out, std::string_view text);

// The stored form of a written text, decoded in one pass, so that nothing is
// decoded twice: "<br/>" becomes CR LF; &lt; &gt; &quot; &amp; &apos; and numeric
// character references (as UTF-8) become their characters. A reference to no
// valid character stays as written.
//
//   UnescapeXMLText("Don&#039;t &amp;#39;");  // "Don't &#39;"
std::string UnescapeXMLText(std::string text);
// The same for character data between markup, which holds no "<": written at
// `out`, which has room for the text's size (it is the text itself or lies apart
// from it); returns the end of what it wrote.
char* DecodeCharacterDataTo(std::string_view text, char* out);

// The element name in a tag's token text: "<a k=\"v\">" gives "a", "<b/>" gives "b".
std::string_view TagNameOf(std::string_view token);

// Fills the list with the tag's attributes as name=value lines, values decoded
// and without their double quotes. The attributes start after the name's first
// blank; a space or tab outside double quotes, or a line break, ends a line, and
// a run of them ends one. Only double quotes keep blanks inside a value; an empty
// value drops its attribute.
//
//   ParseAttributes("<Cube\n\tcurrency=\"USD\"\trate='1.09'/>", list);  // currency=USD,
//   rate='1.09'

void ParseAttributes(std::string_view token, TNameValueList& list);
// The same for the part of the token after that blank, for a reader that knows
// where the name ends.
void ParseAttributesAfterName(std::string_view attributes, TNameValueList& list);

// A value that ParseAttributes stored, without the quotes that it keeps (the single
// quotes of a value, the double ones of an empty value): the value as the document
// writes it, for readers that take both kinds of quotes.
//
//   UnquotedValue("'http://e/'");  // "http://e/"
std::string_view UnquotedValue(std::string_view stored);
