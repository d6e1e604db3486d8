#include "feeds/ElementText.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "html/MarkupText.h"
#include "text/Text.h"
#include "xml/XMLItem.h"
#include "xml/XMLNames.h"

namespace {

// How many elements with text of their own beside blocks are taken apart, one inside
// another; deeper ones are taken whole. Taking one apart reads its subtree again, so
// the bound keeps the whole walk linear in the content.
constexpr int kMaxSplitDepth = 16;

std::string LowerLocalName(const TXMLItem& element) {
  std::string name(LocalNameOf(element.Name()));
  std::transform(name.begin(), name.end(), name.begin(), LowerAscii);
  return name;
}

bool IsHidden(std::string_view name) { return name == "script" || name == "style"; }

// The elements of the subtree that hold a breaking or hidden element somewhere below
// them, so that their text content cannot be taken whole. Each element is looked at
// once, children before their parents, from a list rather than by recursion, so that
// any depth fits on the stack.
std::unordered_set<const TXMLItem*> StructuredElements(const TXMLItem& root) {
  std::vector<const TXMLItem*> parentsFirst{&root};
  for (std::size_t i = 0; i < parentsFirst.size(); ++i) {
    const TXMLItem& element = *parentsFirst[i];
    for (int child = 0; child < element.Count(); ++child) {
      parentsFirst.push_back(&element.Items(child));
    }
  }
  std::unordered_set<const TXMLItem*> structured;
  for (auto it = parentsFirst.rbegin(); it != parentsFirst.rend(); ++it) {
    const TXMLItem& element = **it;
    for (int child = 0; child < element.Count(); ++child) {
      const TXMLItem& c = element.Items(child);
      const std::string name = LowerLocalName(c);
      if (structured.contains(&c) || IsBreakingElement(name) || IsHidden(name)) {
        structured.insert(&element);
        break;
      }
    }
  }
  return structured;
}

// The pieces of an element's text, which the tree joins with CR LF.
std::vector<std::string_view> TextPieces(std::string_view text) {
  std::vector<std::string_view> pieces;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find("\r\n", start);
    pieces.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return pieces;
    start = end + 2;
  }
}

std::string NonBlank(std::string_view text) {
  std::string kept;
  for (char c : text) {
    if (!IsSpace(c)) kept += c;
  }
  return kept;
}

// One step of the walk: an element to take, or a text to add (a blank where the
// element is none and the text empty).
struct TStep {
  const TXMLItem* element;
  std::string_view text;
  int depth;
};

// The steps of an element with text of its own, its pieces and children in turn, with
// a blank before each where its text content has one; nothing when that order does not
// give its text content.
std::vector<TStep> StepsInTurn(const TXMLItem& element, int depth) {
  const std::string whole = element.TextContent();
  const std::vector<std::string_view> pieces = TextPieces(element.Text());
  const int count = std::max(static_cast<int>(pieces.size()), element.Count());
  std::vector<std::string> childTexts;
  std::string inTurn;
  for (int i = 0; i < count; ++i) {
    if (i < static_cast<int>(pieces.size())) inTurn += NonBlank(pieces[i]);
    if (i < element.Count()) {
      childTexts.push_back(element.Items(i).TextContent());
      inTurn += NonBlank(childTexts.back());
    }
  }
  if (inTurn != NonBlank(whole)) return {};
  std::vector<TStep> steps;
  std::size_t at = 0;  // in `whole`
  // Passes over the unit's text in `whole`, adding a blank step where one stands before it.
  const auto take = [&](std::string_view unit) {
    const std::size_t from = at;
    while (at < whole.size() && IsSpace(whole[at])) ++at;
    if (at > from) steps.push_back({nullptr, {}, 0});
    for (char c : unit) {
      if (IsSpace(c)) continue;
      while (at < whole.size() && IsSpace(whole[at])) ++at;
      ++at;
    }
  };
  for (int i = 0; i < count; ++i) {
    if (i < static_cast<int>(pieces.size())) {
      take(pieces[i]);
      steps.push_back({nullptr, pieces[i], 0});
    }
    if (i < element.Count()) {
      take(childTexts[static_cast<std::size_t>(i)]);
      steps.push_back({&element.Items(i), {}, depth + 1});
    }
  }
  return steps;
}

}  // namespace

// The tree gives the order of an element's text pieces among its children only in its
// text content. So an element is taken whole where it can be: when nothing below it
// breaks a block or hides its text. One without text of its own is taken child by
// child. One with text of its own beside blocks is taken as its pieces and children
// in turn, the order most markup has, where that gives the same text as its text
// content; otherwise, and below kMaxSplitDepth, it is taken whole, and its blocks
// then touch where the document wrote no blank between them.
std::string ElementText(const TXMLItem& element) {
  const std::unordered_set<const TXMLItem*> structured = StructuredElements(element);
  std::string text;
  std::vector<TStep> pending{{&element, {}, 0}};  // last first
  while (!pending.empty()) {
    const TStep step = pending.back();
    pending.pop_back();
    if (step.element == nullptr) {
      text += step.text.empty() ? std::string_view(" ") : step.text;
      continue;
    }
    const TXMLItem& next = *step.element;
    const std::string name = LowerLocalName(next);
    if (IsHidden(name)) continue;
    if (IsBreakingElement(name)) {
      text += ' ';
      pending.push_back({nullptr, {}, 0});
    }
    if (!structured.contains(&next)) {
      text += next.TextContent();
    } else if (TrimView(next.Text()).empty()) {
      for (int child = next.Count(); child > 0; --child) {
        pending.push_back({&next.Items(child - 1), {}, step.depth});
      }
    } else {
      const std::vector<TStep> steps =
          step.depth < kMaxSplitDepth ? StepsInTurn(next, step.depth) : std::vector<TStep>();
      if (steps.empty()) text += next.TextContent();
      pending.insert(pending.end(), steps.rbegin(), steps.rend());
    }
  }
  return FoldBlanks(text);
}
