// Building an element's subtree from the tokens of a document.
#include <algorithm>
#include <string_view>

#include "text/Text.h"
#include "xml/ECXMLParser.h"
#include "xml/ECXMLTokenizer.h"
#include "xml/ItemArena.h"
#include "xml/OpenElements.h"
#include "xml/XMLErrors.h"
#include "xml/XMLItem.h"
#include "xml/XMLText.h"

namespace {

// Keeps the parser's change event unassigned while a tree is built, and gives it
// back also when an error passes.
class ChangeEventPause {
 public:
  explicit ChangeEventPause(TECXMLParser* parser) : parser_(parser) {
    if (parser_ == nullptr) return;
    saved_ = std::move(parser_->XMLItemChanged);
    parser_->XMLItemChanged = nullptr;
  }
  ~ChangeEventPause() {
    if (parser_ != nullptr) parser_->XMLItemChanged = std::move(saved_);
  }
  ChangeEventPause(const ChangeEventPause&) = delete;
  ChangeEventPause& operator=(const ChangeEventPause&) = delete;

 private:
  TECXMLParser* parser_;
  TXMLItemChanged saved_;
};

// A stylesheet instruction without an href leaves the parser's StyleSheet as it was.
void TakeStyleSheet(TECXMLParser* parser, const std::string& token) {
  if (parser == nullptr) return;
  std::string upper = token;
  std::transform(upper.begin(), upper.end(), upper.begin(), UpperAscii);
  if (upper.find("XML-STYLESHEET") == std::string::npos) return;
  constexpr std::string_view kHref = "HREF=\"";
  const std::size_t href = upper.find(kHref);
  if (href == std::string::npos) return;
  const std::string_view rest = std::string_view(token).substr(href + kHref.size());
  const std::size_t quote = rest.find('"');
  parser->SetStyleSheet(std::string(quote == std::string_view::npos ? "" : rest.substr(0, quote)));
}

// The load's hold on the arena its elements come from; the elements keep it as
// long as any of them lives. Blocks the tree before handed on and the load did
// not use go when it ends.
class ArenaHold {
 public:
  explicit ArenaHold(const TXMLItem* tree) : arena_(TItemArena::Create(tree)) {}
  ~ArenaHold() {
    arena_->FreeSpare();
    arena_->Release();
  }
  ArenaHold(const ArenaHold&) = delete;
  ArenaHold& operator=(const ArenaHold&) = delete;
  TItemArena* get() const { return arena_; }

 private:
  TItemArena* arena_;
};

}  // namespace

template <typename Tokenizer>
void TXMLItem::Load(std::istream& stream) {
  TECXMLParser* const parser = parser_;
  if (parser != nullptr && parser->BeforeLoad) {
    bool allow = true;
    parser->BeforeLoad(*parser, allow);
    if (!allow) return;
  }
  {
    const ChangeEventPause pause(parser);
    Tokenizer tokenizer(stream);
    LoadFromTokenizer(tokenizer);
  }
  if (parser != nullptr && parser->OnLoaded) parser->OnLoaded(*parser);
}

void TXMLItem::LoadFromStream(std::istream& stream) { Load<TXMLTokenizer>(stream); }

void TXMLItem::LoadFromLargeStream(std::istream& stream) { Load<TXMLLargeTokenizer>(stream); }

void TXMLItem::LoadFromFileStream(std::istream& stream) { Load<TXMLFileTokenizer>(stream); }

// The first start tag names this item. End tags are not matched by name: each one
// returns to the parent of the current element.
void TXMLItem::LoadFromTokenizer(TXMLTokenizer& tokenizer) {
  const ArenaHold arena(this);
  ClearFor(*arena.get());
  Edited();
  std::string scratch;
  TXMLItem* current = this;
  OpenElements open(current, *arena.get());
  // This item's own name and text stay on the heap, so that loading into it again
  // and again does not grow an arena it may be in.
  const auto textArena = [&](const TXMLItem* item) { return item == this ? nullptr : arena.get(); };
  // Character data and CDATA sections next to each other are one run of text, with
  // the blanks between them; pieces parted by anything else join with a line break.
  TXMLTokenKind previous = xtEnd;
  // Blanks stood somewhere since the last piece of text that held any.
  bool blank = false;
  for (auto kind = tokenizer.TokenKind(); kind != xtEnd;
       previous = kind, kind = tokenizer.ReadToken()) {
    blank = blank || tokenizer.BlankBefore();
    switch (kind) {
      case xtDeclaration:
        TakeStyleSheet(parser_, tokenizer.TokenText());
        break;
      case xtText:
      case xtCData: {
        // Character data begins with no blank, but a CDATA section may hold only
        // blanks: those count as blanks before the next piece.
        const bool blanks = kind == xtCData && TrimView(tokenizer.TokenView(scratch)).empty();
        current->AddTextPiece(tokenizer, previous == xtText || previous == xtCData,
                              textArena(current), scratch, open.ChildCount(), blank);
        blank = blanks && (blank || tokenizer.TokenSize() != 0);
        break;
      }
      case xtStartTag: {
        const std::string_view token = tokenizer.TokenView(scratch);
        // A name taken from a tag holds no blanks, so only an empty one is blank.
        if (!current->name_.Empty()) {
          current = &open.NewChild(true);
        }
        current->TakeTag(token, tokenizer.TagNameSize(), textArena(current));
        break;
      }
      case xtEmptyTag: {
        TXMLItem& child = open.NewChild(false);
        child.TakeTag(tokenizer.TokenView(scratch), tokenizer.TagNameSize(), arena.get());
        open.CloseEmpty(child);
        break;
      }
      case xtEndTag:
        // A cut end tag is taken as whole only where it ends the document.
        if (tokenizer.IsCut() && current != this) {
          throw EParserError("Unclosed markup", tokenizer.LineNumber());
        }
        if (current == this) {
          open.End();
          return;
        }
        open.Close();
        current = current->parent_;
        break;
      case xtComment:
      case xtDocType:
      case xtEnd:
        break;
    }
  }
  open.End();
}

void TXMLItem::TakeTag(std::string_view token, std::size_t nameSize, TItemArena* arena) {
  // The name lies inside the tag, after its "<".
  name_.Assign(std::string_view(token.data() + 1, nameSize), arena);
  // Attributes follow the blank that ends the name.
  const std::string_view rest(token.data() + 1 + nameSize, token.size() - 1 - nameSize);
  if (rest.size() > 2 && IsBlank(rest.front())) {
    ParseAttributesAfterName(rest.substr(1), OwnAttributes());
  } else if (attributes_) {
    attributes_->Clear();
  }
}

// Each piece is decoded once, before it joins the text. A blank text so far gives
// way to the piece, which is then written straight into the text's room.
void TXMLItem::AddTextPiece(const TXMLTokenizer& tokenizer, bool joined, TItemArena* arena,
                            std::string& scratch, std::uint32_t child, bool afterBlank) {
  const std::size_t size = tokenizer.TokenSize();
  const bool decode = tokenizer.TokenKind() == xtText && tokenizer.MayHoldReferences();
  // Decoded straight from the token's view into the room (the copy and the
  // decoding are one pass), but where the view is `scratch` itself.
  const auto write = [&](char* out) {
    if (decode && out != scratch.data())
      return DecodeCharacterDataTo(tokenizer.TokenView(scratch), out);
    char* end = tokenizer.WriteTokenText(out);
    return decode ? DecodeCharacterDataTo(std::string_view(out, end - out), out) : end;
  };
  if (text_.Empty() || TrimView(text_.View()).empty()) {
    if (pieces_ != nullptr) ResetPieces();
    if (size == 0) {
      text_.Clear();
      return;
    }
    char* room = text_.Reserve(size, arena);
    text_.Commit(write(room) - room, arena);
    // Most texts are one piece before all children, which needs no list.
    if (child == 0) {
      text_.SetMark(afterBlank);
    } else {
      AddPiece(0, child, afterBlank, arena);
    }
    return;
  }
  if (joined) {
    text_.Append(tokenizer.BlanksBefore(), arena);
  } else {
    text_.Append("\r\n", arena);
    AddPiece(text_.View().size(), child, afterBlank, arena);
  }
  if (size == 0) return;
  scratch.resize(size);
  text_.Append(std::string_view(scratch.data(), write(scratch.data()) - scratch.data()), arena);
}
