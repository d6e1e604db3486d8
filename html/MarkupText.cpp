#include "html/MarkupText.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "text/NumericReference.h"
#include "text/Text.h"
#include "text/TextEncoding.h"

namespace {

struct TNamedReference {
  std::string_view name;
  std::uint32_t code;
};

// The named character references of HTML 4, which is what feeds use; sorted by name.
constexpr TNamedReference kNamedReferences[] = {
    {"AElig", 0x00C6},   {"Aacute", 0x00C1},  {"Acirc", 0x00C2},    {"Agrave", 0x00C0},
    {"Alpha", 0x0391},   {"Aring", 0x00C5},   {"Atilde", 0x00C3},   {"Auml", 0x00C4},
    {"Beta", 0x0392},    {"Ccedil", 0x00C7},  {"Chi", 0x03A7},      {"Dagger", 0x2021},
    {"Delta", 0x0394},   {"ETH", 0x00D0},     {"Eacute", 0x00C9},   {"Ecirc", 0x00CA},
    {"Egrave", 0x00C8},  {"Epsilon", 0x0395}, {"Eta", 0x0397},      {"Euml", 0x00CB},
    {"Gamma", 0x0393},   {"Iacute", 0x00CD},  {"Icirc", 0x00CE},    {"Igrave", 0x00CC},
    {"Iota", 0x0399},    {"Iuml", 0x00CF},    {"Kappa", 0x039A},    {"Lambda", 0x039B},
    {"Mu", 0x039C},      {"Ntilde", 0x00D1},  {"Nu", 0x039D},       {"OElig", 0x0152},
    {"Oacute", 0x00D3},  {"Ocirc", 0x00D4},   {"Ograve", 0x00D2},   {"Omega", 0x03A9},
    {"Omicron", 0x039F}, {"Oslash", 0x00D8},  {"Otilde", 0x00D5},   {"Ouml", 0x00D6},
    {"Phi", 0x03A6},     {"Pi", 0x03A0},      {"Prime", 0x2033},    {"Psi", 0x03A8},
    {"Rho", 0x03A1},     {"Scaron", 0x0160},  {"Sigma", 0x03A3},    {"THORN", 0x00DE},
    {"Tau", 0x03A4},     {"Theta", 0x0398},   {"Uacute", 0x00DA},   {"Ucirc", 0x00DB},
    {"Ugrave", 0x00D9},  {"Upsilon", 0x03A5}, {"Uuml", 0x00DC},     {"Xi", 0x039E},
    {"Yacute", 0x00DD},  {"Yuml", 0x0178},    {"Zeta", 0x0396},     {"aacute", 0x00E1},
    {"acirc", 0x00E2},   {"acute", 0x00B4},   {"aelig", 0x00E6},    {"agrave", 0x00E0},
    {"alefsym", 0x2135}, {"alpha", 0x03B1},   {"amp", 0x0026},      {"and", 0x2227},
    {"ang", 0x2220},     {"apos", 0x0027},    {"aring", 0x00E5},    {"asymp", 0x2248},
    {"atilde", 0x00E3},  {"auml", 0x00E4},    {"bdquo", 0x201E},    {"beta", 0x03B2},
    {"brvbar", 0x00A6},  {"bull", 0x2022},    {"cap", 0x2229},      {"ccedil", 0x00E7},
    {"cedil", 0x00B8},   {"cent", 0x00A2},    {"chi", 0x03C7},      {"circ", 0x02C6},
    {"clubs", 0x2663},   {"cong", 0x2245},    {"copy", 0x00A9},     {"crarr", 0x21B5},
    {"cup", 0x222A},     {"curren", 0x00A4},  {"dArr", 0x21D3},     {"dagger", 0x2020},
    {"darr", 0x2193},    {"deg", 0x00B0},     {"delta", 0x03B4},    {"diams", 0x2666},
    {"divide", 0x00F7},  {"eacute", 0x00E9},  {"ecirc", 0x00EA},    {"egrave", 0x00E8},
    {"empty", 0x2205},   {"emsp", 0x2003},    {"ensp", 0x2002},     {"epsilon", 0x03B5},
    {"equiv", 0x2261},   {"eta", 0x03B7},     {"eth", 0x00F0},      {"euml", 0x00EB},
    {"euro", 0x20AC},    {"exist", 0x2203},   {"fnof", 0x0192},     {"forall", 0x2200},
    {"frac12", 0x00BD},  {"frac14", 0x00BC},  {"frac34", 0x00BE},   {"frasl", 0x2044},
    {"gamma", 0x03B3},   {"ge", 0x2265},      {"gt", 0x003E},       {"hArr", 0x21D4},
    {"harr", 0x2194},    {"hearts", 0x2665},  {"hellip", 0x2026},   {"iacute", 0x00ED},
    {"icirc", 0x00EE},   {"iexcl", 0x00A1},   {"igrave", 0x00EC},   {"image", 0x2111},
    {"infin", 0x221E},   {"int", 0x222B},     {"iota", 0x03B9},     {"iquest", 0x00BF},
    {"isin", 0x2208},    {"iuml", 0x00EF},    {"kappa", 0x03BA},    {"lArr", 0x21D0},
    {"lambda", 0x03BB},  {"lang", 0x2329},    {"laquo", 0x00AB},    {"larr", 0x2190},
    {"lceil", 0x2308},   {"ldquo", 0x201C},   {"le", 0x2264},       {"lfloor", 0x230A},
    {"lowast", 0x2217},  {"loz", 0x25CA},     {"lrm", 0x200E},      {"lsaquo", 0x2039},
    {"lsquo", 0x2018},   {"lt", 0x003C},      {"macr", 0x00AF},     {"mdash", 0x2014},
    {"micro", 0x00B5},   {"middot", 0x00B7},  {"minus", 0x2212},    {"mu", 0x03BC},
    {"nabla", 0x2207},   {"nbsp", 0x00A0},    {"ndash", 0x2013},    {"ne", 0x2260},
    {"ni", 0x220B},      {"not", 0x00AC},     {"notin", 0x2209},    {"nsub", 0x2284},
    {"ntilde", 0x00F1},  {"nu", 0x03BD},      {"oacute", 0x00F3},   {"ocirc", 0x00F4},
    {"oelig", 0x0153},   {"ograve", 0x00F2},  {"oline", 0x203E},    {"omega", 0x03C9},
    {"omicron", 0x03BF}, {"oplus", 0x2295},   {"or", 0x2228},       {"ordf", 0x00AA},
    {"ordm", 0x00BA},    {"oslash", 0x00F8},  {"otilde", 0x00F5},   {"otimes", 0x2297},
    {"ouml", 0x00F6},    {"para", 0x00B6},    {"part", 0x2202},     {"permil", 0x2030},
    {"perp", 0x22A5},    {"phi", 0x03C6},     {"pi", 0x03C0},       {"piv", 0x03D6},
    {"plusmn", 0x00B1},  {"pound", 0x00A3},   {"prime", 0x2032},    {"prod", 0x220F},
    {"prop", 0x221D},    {"psi", 0x03C8},     {"quot", 0x0022},     {"rArr", 0x21D2},
    {"radic", 0x221A},   {"rang", 0x232A},    {"raquo", 0x00BB},    {"rarr", 0x2192},
    {"rceil", 0x2309},   {"rdquo", 0x201D},   {"real", 0x211C},     {"reg", 0x00AE},
    {"rfloor", 0x230B},  {"rho", 0x03C1},     {"rlm", 0x200F},      {"rsaquo", 0x203A},
    {"rsquo", 0x2019},   {"sbquo", 0x201A},   {"scaron", 0x0161},   {"sdot", 0x22C5},
    {"sect", 0x00A7},    {"shy", 0x00AD},     {"sigma", 0x03C3},    {"sigmaf", 0x03C2},
    {"sim", 0x223C},     {"spades", 0x2660},  {"sub", 0x2282},      {"sube", 0x2286},
    {"sum", 0x2211},     {"sup", 0x2283},     {"sup1", 0x00B9},     {"sup2", 0x00B2},
    {"sup3", 0x00B3},    {"supe", 0x2287},    {"szlig", 0x00DF},    {"tau", 0x03C4},
    {"there4", 0x2234},  {"theta", 0x03B8},   {"thetasym", 0x03D1}, {"thinsp", 0x2009},
    {"thorn", 0x00FE},   {"tilde", 0x02DC},   {"times", 0x00D7},    {"trade", 0x2122},
    {"uArr", 0x21D1},    {"uacute", 0x00FA},  {"uarr", 0x2191},     {"ucirc", 0x00FB},
    {"ugrave", 0x00F9},  {"uml", 0x00A8},     {"upsih", 0x03D2},    {"upsilon", 0x03C5},
    {"uuml", 0x00FC},    {"weierp", 0x2118},  {"xi", 0x03BE},       {"yacute", 0x00FD},
    {"yen", 0x00A5},     {"yuml", 0x00FF},    {"zeta", 0x03B6},     {"zwj", 0x200D},
    {"zwnj", 0x200C},
};

// Elements that end a line or a block of text, so that their tags stand between words.
constexpr std::string_view kBreakingElements[] = {
    "address", "article",    "aside",  "blockquote", "br",    "caption", "dd",  "div",     "dl",
    "dt",      "figcaption", "figure", "footer",     "h1",    "h2",      "h3",  "h4",      "h5",
    "h6",      "header",     "hr",     "li",         "ol",    "p",       "pre", "section", "table",
    "tbody",   "td",         "tfoot",  "th",         "thead", "tr",      "ul",
};

std::optional<std::uint32_t> NamedCode(std::string_view name) {
  const auto* end = std::end(kNamedReferences);
  const auto* it = std::lower_bound(
      std::begin(kNamedReferences), end, name,
      [](const TNamedReference& entry, std::string_view key) { return entry.name < key; });
  if (it == end || it->name != name) return std::nullopt;
  return it->code;
}

// The UTF-8 text of a numeric reference's code. As web browsers do, codes 128 to 159
// are taken as the Windows-1252 characters that pages mean by them, and codes that
// name no character give U+FFFD.
std::string NumericText(std::uint32_t code) {
  if (code >= 0x80 && code <= 0x9F) {
    const char byte = static_cast<char>(code);
    return DecodeText(std::string_view(&byte, 1), "WINDOWS-1252").value_or(std::string());
  }
  if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    return std::string(kReplacementCharacter);
  }
  std::string text;
  AppendUtf8(text, code);
  return text;
}

struct TReference {
  std::string text;
  std::size_t length;
};

// How far behind its "&" the ";" of a reference may stand; the names are far shorter.
constexpr std::size_t kMaxReference = 40;

// The character reference at the start of `s`, which begins with "&"; only the
// forms closed by ";" count. Reads at most kMaxReference bytes behind the "&", so that
// a text of many "&" is read in linear time.
std::optional<TReference> ReferenceAt(std::string_view s) {
  const std::string_view head = s.substr(0, kMaxReference + 1);
  if (head.size() > 1 && head[1] == '#') {
    const std::optional<TNumericReference> numeric = NumericReferenceAt(head, THexMark::EitherCase);
    if (!numeric) return std::nullopt;
    return TReference{NumericText(numeric->code), numeric->length};
  }
  // Every name starts with a letter.
  if (head.size() < 2 || !IsAsciiLetter(head[1])) return std::nullopt;
  const std::size_t semicolon = head.find(';', 1);
  if (semicolon == std::string_view::npos) return std::nullopt;
  const std::optional<std::uint32_t> code = NamedCode(head.substr(1, semicolon - 1));
  if (!code) return std::nullopt;
  std::string text;
  AppendUtf8(text, *code);
  return TReference{std::move(text), semicolon + 1};
}

// Where a tag that starts at `s[0]` == '<' begins its name: behind "<" or "</";
// nothing when the "<" starts no tag, as in "a < b".
std::optional<std::size_t> TagNameStart(std::string_view s) {
  if (s.size() > 1 && IsAsciiLetter(s[1])) return 1;
  if (s.size() > 2 && s[1] == '/' && IsAsciiLetter(s[2])) return 2;
  return std::nullopt;
}

// The end of the tag that starts at `from`, behind its ">", or npos. A ">" inside
// a quoted attribute value does not end it.
std::size_t TagEnd(std::string_view s, std::size_t from) {
  char last = 0;
  for (std::size_t i = from; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '>') return i + 1;
    if ((c == '"' || c == '\'') && last == '=') {
      const std::size_t close = s.find(c, i + 1);
      if (close == std::string_view::npos) return std::string_view::npos;
      i = close;
    }
    if (!IsSpace(c)) last = c;
  }
  return std::string_view::npos;
}

// The longest element name that the text looks for ("blockquote", "figcaption").
constexpr std::size_t kLongestName = 10;

// The tag name at `from` in lower case, cut behind kLongestName + 1 letters: a longer
// name is none of those looked for either way, and a long run is not read twice.
std::string LowerName(std::string_view s, std::size_t from) {
  std::string name;
  for (std::size_t i = from; i < s.size() && IsAsciiAlnum(s[i]) && name.size() <= kLongestName;
       ++i) {
    name += LowerAscii(s[i]);
  }
  return name;
}

// Where the end tag of a script or style element ends, npos when it has none.
std::size_t RawTextEnd(std::string_view s, std::size_t from, std::string_view name) {
  for (std::size_t i = s.find("</", from); i != std::string_view::npos; i = s.find("</", i + 2)) {
    if (LowerName(s, i + 2) == name) return TagEnd(s, i + 2);
  }
  return std::string_view::npos;
}

// Collects text with its blanks folded.
class TFoldedText {
 public:
  void Blank() { blank_ = true; }
  void Add(std::string_view text) {
    for (char c : text) {
      if (IsSpace(c)) {
        blank_ = true;
        continue;
      }
      if (blank_ && !out_.empty()) out_ += ' ';
      blank_ = false;
      out_ += c;
    }
  }
  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
  bool blank_ = false;
};

}  // namespace

bool IsBreakingElement(std::string_view name) {
  return std::find(std::begin(kBreakingElements), std::end(kBreakingElements), name) !=
         std::end(kBreakingElements);
}

bool CarriesMarkup(std::string_view text) {
  for (std::size_t i = FindEither(text, '<', '&'); i != std::string_view::npos;
       i = FindEither(text, '<', '&', i + 1)) {
    const std::string_view rest = text.substr(i);
    if (rest[0] == '&' ? ReferenceAt(rest).has_value()
                       : TagNameStart(rest) || rest.starts_with("<!")) {
      return true;
    }
  }
  return false;
}

std::string HtmlAsText(std::string_view html) {
  TFoldedText text;
  std::size_t i = 0;
  while (i < html.size()) {
    const std::string_view rest = html.substr(i);
    if (rest[0] == '&') {
      if (const std::optional<TReference> reference = ReferenceAt(rest)) {
        text.Add(reference->text);
        i += reference->length;
        continue;
      }
    } else if (rest[0] == '<') {
      if (rest.starts_with("<!--")) {
        const std::size_t end = html.find("-->", i + 4);
        i = end == std::string_view::npos ? html.size() : end + 3;
        continue;
      }
      const std::optional<std::size_t> nameStart = TagNameStart(rest);
      if (nameStart || rest.starts_with("<!") || rest.starts_with("<?")) {
        const std::string name = nameStart ? LowerName(rest, *nameStart) : std::string();
        std::size_t end = TagEnd(html, i + 1);
        if (end != std::string_view::npos && nameStart == 1 &&
            (name == "script" || name == "style")) {
          end = RawTextEnd(html, end, name);
        }
        if (IsBreakingElement(name)) text.Blank();
        i = end == std::string_view::npos ? html.size() : end;
        continue;
      }
    }
    const std::size_t next = FindEither(html, '<', '&', i + 1);
    text.Add(html.substr(i, next == std::string_view::npos ? std::string_view::npos : next - i));
    i = next == std::string_view::npos ? html.size() : next;
  }
  return text.Take();
}

std::string FoldBlanks(std::string_view text) {
  TFoldedText folded;
  folded.Add(text);
  return folded.Take();
}
