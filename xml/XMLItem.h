// One element of an XML document in memory: name, decoded text, attributes,
// owned children in document order, and links to its parent and parser.
#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "xml/ItemText.h"
#include "xml/NameValueList.h"
#include "xml/TextFormSize.h"
#include "xml/TextPieces.h"

class TECXMLParser;
class TItemArena;
class TXMLTokenizer;

class TXMLItem {
 public:
  TXMLItem();
  // Frees the whole subtree; no change event is called.
  ~TXMLItem();
  TXMLItem(const TXMLItem&) = delete;
  TXMLItem& operator=(const TXMLItem&) = delete;
  // The elements a load builds come from the tree's arena, all others from new;
  // deleting one gives its memory back where it came from.
  void operator delete(TXMLItem* item, std::destroying_delete_t);

  // Valid until the name or text changes or the item is freed.
  std::string_view Name() const { return name_.View(); }
  void SetName(std::string_view name);
  std::string_view Text() const { return text_.View(); }
  void SetText(std::string_view text);
  // The whole text content in document order: the pieces of this element's text and
  // of its descendants' texts, each as Text holds it, in the order they stand. Where
  // blanks stood between two pieces (the reader trims them off character data), one
  // space parts them; pieces that touched are joined as they stand.
  //
  //   <summary>Example <b>Atom</b>s</summary>   gives "Example Atoms"
  //   <div><b>Note:</b> text<br/></div>         gives "Note: text"
  std::string TextContent() const;
  // The item's own list; editing it calls no change event. A loaded tree's count
  // of its text form no longer holds once the list is handed out for editing.
  TNameValueList& Attributes();
  const TNameValueList& Attributes() const;

  int Count() const { return static_cast<int>(count_); }
  // The child at 0 to Count() - 1; any other index fails with EListError.
  TXMLItem& Items(int index) const;
  // The first child of that name, ignoring letter case; when there is none, a new
  // empty child of that name, so that reading a missing element gives an empty text.
  TXMLItem& ItemByName(std::string_view name);
  int IndexOf(const TXMLItem* item) const;
  // The first child at or after `start` whose name matches ignoring letter case, or -1.
  int IndexOfName(std::string_view name, int start) const;
  // Appends an empty child with this item's parser.
  TXMLItem& New();
  void Delete(int index);
  // Puts a child at the position it is to have in the final order.
  void Move(const TXMLItem* item, int newIndex);
  // Frees the children and empties the name, the text and the attributes, calling
  // no change event.
  void Clear();

  TXMLItem* Parent() const { return parent_; }
  // Moves this item to the end of another parent's children; the new parent is not
  // this item or one of its descendants. An item without a parent must come from
  // new, and the new parent takes it over. Writing no parent changes nothing.
  void SetParent(TXMLItem* parent);
  TECXMLParser* Parser() const { return parser_; }
  // Sets the parser of this item and of all its descendants.
  void SetParser(TECXMLParser* parser);
  bool CrLfInAsString() const { return crLfInAsString_; }
  void SetCrLfInAsString(bool value) { crLfInAsString_ = value; }

  // The element and its subtree as text, starting at `indent` spaces. With
  // CrLfInAsString each tag and text has a line of its own, indented two more
  // spaces at each depth down to 64 levels below this item and no further; the
  // children take this item's CrLfInAsString.
  std::string AsString(int indent);
  // The size AsString(indent) makes room for, what escapes add left out: from what
  // the load counted deeper than the indentation goes, for the document element of
  // a tree that is as its load left it, and from a walk of the whole subtree. Seams
  // for checking one by the other.
  std::optional<std::size_t> LoadedTextSize(int indent) const;
  std::size_t CountedTextSize(int indent) const;
  // The name and the attributes, as written inside a tag.
  std::string TagText() const;

  // Loads this item's subtree through the 4096-byte window (LoadFromStream) or
  // through one window of the whole stream (LoadFromLargeStream). The item becomes
  // the document element. With a parser, BeforeLoad may veto the load, no change
  // event is called while it runs, and OnLoaded follows a load that completed.
  void LoadFromStream(std::istream& stream);
  void LoadFromLargeStream(std::istream& stream);
  // LoadFromStream of a file stream the caller owns: the same tokens and errors,
  // but the file is read ahead of them in large blocks.
  void LoadFromFileStream(std::istream& stream);
  // Builds the subtree from the tokens, without change events. Tokens after the end
  // tag of this item are not read.
  void LoadFromTokenizer(TXMLTokenizer& tokenizer);

  // Calls the parser's XMLItemChanged for this item, if it has one and it is assigned.
  void Changed();

 private:
  // Frees the items and their subtrees.
  static void FreeAll(std::vector<TXMLItem*>& pending);
  // Whether the elements below this one own nothing on the heap but what their
  // arena frees: the rule an intact arena's freeing relies on.
  bool OnlyArenaMemoryBelow() const;
  // A tree as its load left it hands its arena's blocks on to `heir`, when given.
  void FreeChildren(TItemArena* heir = nullptr);
  // Clear, for a load that builds its tree in `heir`.
  void ClearFor(TItemArena& heir);
  // Makes room in the child list for one more.
  void ReserveChild();
  // Takes a child out of the list without freeing it.
  TXMLItem* TakeChild(int index);
  // Tells this element's arena, if it has one, that the element no longer is as
  // its load left it.
  void Edited();
  // Tells it that this element's text form may have changed, the tree intact.
  void TextFormEdited();
  template <typename Tokenizer>
  void Load(std::istream& stream);
  // The elements a load has opened and the children they are to have.
  class OpenElements;
  // The name is the `nameSize` bytes after the "<"; `arena` takes it, or the heap
  // without one.
  void TakeTag(std::string_view token, std::size_t nameSize, TItemArena* arena);
  // The text or CDATA token, decoded on the way into the text. `joined` when it goes
  // on the character data before it; otherwise other markup parted them.
  // The piece stands after `child` children, and `afterBlank` tells whether blanks
  // stood between it and the piece before it in the document.
  void AddTextPiece(const TXMLTokenizer& tokenizer, bool joined, TItemArena* arena,
                    std::string& scratch, std::uint32_t child, bool afterBlank);
  void AppendTagText(std::string& out) const;
  // Whether AsString writes a line of text for it: some of its text is not blank.
  bool HasText() const;
  // The lines AsString writes for this element itself.
  TTextFormSize::Lines TextFormLines() const;
  // What the load counted below the elements kDeepestIndent levels down, when this
  // is the element of a tree that is as its load left it.
  const std::vector<TLinesBelow>* LinesBelow() const;
  // The walk's count, which takes what `below` holds for an element instead of
  // going below it; `judged` stops it where counting on does not pay.
  std::size_t CountTextSize(int indent, bool judged, const std::vector<TLinesBelow>* below) const;
  // Calls open(item, level) for each element in document order while going(), and
  // close(item, level) after the children of those whose open returned true.
  template <typename Item, typename Open, typename Close, typename Going>
  static void Walk(Item& root, Open open, Close close, Going going);
  // A walk of a tree larger than the caches would wait for each element it comes
  // to; it asks for them this many steps ahead. Going back up a deep tree, each
  // element was last read long before: the load and the writer ask for the one
  // this many levels up. Along a long child list the writer asks for the sibling
  // this many children on, and at half the distance, once that one is in, for
  // what its name, text and attributes point to.
  static constexpr std::size_t kPrefetchAhead = 16;
  static void Prefetch(const TXMLItem* item) {
    __builtin_prefetch(item);
    __builtin_prefetch(reinterpret_cast<const char*>(item) + sizeof(TXMLItem) - 1);
  }
  static void PrefetchOwned(const TXMLItem* item) {
    __builtin_prefetch(item->name_.View().data());
    __builtin_prefetch(item->text_.View().data());
    __builtin_prefetch(item->attributes_);
  }
  // The list, made when first asked for, without counting as an edit.
  TNameValueList& OwnAttributes();
  // The pieces of the text, and the text of one of them.
  std::uint32_t PieceCount() const;
  TTextPiece PieceAt(std::uint32_t index) const;
  std::string_view PieceText(std::uint32_t index) const;
  // Makes the text one piece before all children, or none when it is empty.
  void ResetPieces();
  // Records a piece that begins at `start` of the text, after `child` children.
  void AddPiece(std::size_t start, std::uint32_t child, bool afterBlank, TItemArena* arena);

  TItemText text_;
  TItemText name_;
  // Created when first asked for: most elements have no attributes. An arena
  // element's list is in its arena.
  TNameValueList* attributes_ = nullptr;
  TXMLItem* parent_ = nullptr;
  TECXMLParser* parser_ = nullptr;
  // The owned children. A load gives them a list of their exact size in its arena;
  // otherwise it is on the heap, and its room is 4 for up to 4 children and the
  // next power of two above, so that it needs no field of its own.
  TXMLItem** children_ = nullptr;
  std::uint32_t count_ = 0;

  bool notify_ = true;
  // Made by a load, in its tree's arena, instead of by new.
  bool inArena_ = false;
  // The child list is a load's, in its arena; growing it moves it to the heap.
  bool childrenInArena_ = false;
  bool crLfInAsString_ = true;
  // Made only for a text of several pieces, or of one after a child; it lives where
  // the text lives (the arena or the heap). Without it, the text's mark tells
  // whether blanks stood before its one piece.
  TTextPieces* pieces_ = nullptr;
};
