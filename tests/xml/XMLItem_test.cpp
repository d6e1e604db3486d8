/*
 * Tests how TXMLItem keeps its tree: finding, adding, moving, deleting and reparenting children,
 * and which of these operations report a change through the parser. The Tree tests work on a root
 * with four named children. The event tests load a small document through a LoggedParser and read
 * what it recorded with Take, which also empties the log, so each check sees just the events since
 * the previous one.
 */
#include "xml/XMLItem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EventLog.h"
#include "xml/ECXMLParser.h"
#include "xml/XMLErrors.h"

namespace {

using ::testing::ElementsAre;
using ::testing::StrEq;
using ::testing::ThrowsMessage;
using Lines = std::vector<std::string>;

// Names come in child order, so one comparison checks the order and the number of children
// together.
std::vector<std::string> NamesOf(const TXMLItem& item) {
  std::vector<std::string> names;
  for (int i = 0; i < item.Count(); ++i) names.emplace_back(item.Items(i).Name());
  return names;
}

// An item holding children a, b, c and d.
class Tree : public ::testing::Test {
 protected:
  Tree() {
    for (const char* name : {"a", "b", "c", "d"}) root.New().SetName(name);
  }
  TXMLItem root;
};

TEST(XMLItem, StartsEmpty) {
  const TXMLItem item;
  EXPECT_EQ(item.Name(), "");
  EXPECT_EQ(item.Text(), "");
  EXPECT_EQ(item.Attributes().Count(), 0);
  EXPECT_EQ(item.Count(), 0);
  EXPECT_EQ(item.Parent(), nullptr);
  EXPECT_EQ(item.Parser(), nullptr);
  EXPECT_TRUE(item.CrLfInAsString());
}

TEST_F(Tree, ItemsFailsOutsideTheList) {
  EXPECT_EQ(root.Items(3).Name(), "d");
  EXPECT_THAT([&] { root.Items(4); },
              ThrowsMessage<EListError>(StrEq("List index out of bounds (4)")));
  EXPECT_THAT([&] { root.Items(-1); },
              ThrowsMessage<EListError>(StrEq("List index out of bounds (-1)")));
}

TEST_F(Tree, ItemByNameFindsIgnoringCaseAndFirstWins) {
  // The new B goes to the end, at index 4, while b stands at index 1. The lookup has to return the
  // earlier one, and the count of 5 shows that a found name adds nothing.
  root.New().SetName("B");
  EXPECT_EQ(&root.ItemByName("B"), &root.Items(1));
  EXPECT_EQ(root.Count(), 5);
}

TEST_F(Tree, ItemByNameGrowsTheTreeByOneEmptyChild) {
  // This lookup can change the tree: a missing name is appended as a new child. Code that only
  // asks whether a child exists needs IndexOfName, which returns -1 instead.
  TXMLItem& missing = root.ItemByName("title");
  EXPECT_EQ(missing.Text(), "");
  EXPECT_EQ(missing.Parent(), &root);
  EXPECT_EQ(NamesOf(root), (Lines{"a", "b", "c", "d", "title"}));
  EXPECT_EQ(&root.ItemByName("TITLE"), &missing);
  EXPECT_EQ(root.Count(), 5);
}

TEST_F(Tree, IndexOfNameStartsWhereAsked) {
  root.New().SetName("a");
  EXPECT_EQ(root.IndexOfName("A", 0), 0);
  EXPECT_EQ(root.IndexOfName("a", 1), 4);
  // The list has five children, so a start of 5 is just past the end. That and larger starts are
  // searches over nothing and give -1, while the negative start below throws.
  EXPECT_EQ(root.IndexOfName("a", 5), -1);
  EXPECT_EQ(root.IndexOfName("a", 99), -1);
  EXPECT_EQ(root.IndexOfName("z", 0), -1);
  EXPECT_THAT([&] { root.IndexOfName("a", -2); },
              ThrowsMessage<EListError>(StrEq("List index out of bounds (-2)")));
}

TEST_F(Tree, IndexOfKnowsOnlyChildren) {
  const TXMLItem stranger;
  EXPECT_EQ(root.IndexOf(&root.Items(2)), 2);
  // Children are told apart by address, not by name or content. The item itself is not among its
  // own children.
  EXPECT_EQ(root.IndexOf(&stranger), -1);
  EXPECT_EQ(root.IndexOf(&root), -1);
}

TEST_F(Tree, DeleteFreesTheSubtree) {
  // b gets a child and a grandchild first, so that the deletion has more than a leaf to remove.
  root.Items(1).New().New();
  root.Delete(1);
  EXPECT_EQ(NamesOf(root), (Lines{"a", "c", "d"}));
  // Three children are left, with indexes 0 to 2. A failed deletion must leave them as they are.
  EXPECT_THAT([&] { root.Delete(3); },
              ThrowsMessage<EListError>(StrEq("List index out of bounds (3)")));
  EXPECT_EQ(root.Count(), 3);
}

TEST_F(Tree, MovePutsAChildAtItsFinalPosition) {
  // The target is the index in the finished list, counted after the child has been taken out.
  // Moving a to 2 takes it from a, b, c, d, leaving b, c, d, and puts it back between c and d.
  const struct {
    const char* name;
    const char* child;
    int to;
    Lines order;
  } cases[] = {
      {"forward", "a", 2, {"b", "c", "a", "d"}},
      {"to the end", "b", 3, {"a", "c", "d", "b"}},
      {"backward", "d", 1, {"a", "d", "b", "c"}},
      {"to the front", "c", 0, {"c", "a", "b", "d"}},
      {"where it stands", "b", 1, {"a", "b", "c", "d"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TXMLItem item;
    for (const char* name : {"a", "b", "c", "d"}) item.New().SetName(name);
    item.Move(&item.ItemByName(c.child), c.to);
    EXPECT_EQ(NamesOf(item), c.order);
  }
}

TEST_F(Tree, MoveFailsForABadIndexOrAStranger) {
  const TXMLItem stranger;
  EXPECT_THAT([&] { root.Move(&root.Items(0), 4); },
              ThrowsMessage<EListError>(StrEq("List index out of bounds (4)")));
  EXPECT_THAT([&] { root.Move(&root.Items(0), -1); },
              ThrowsMessage<EListError>(StrEq("List index out of bounds (-1)")));
  // The target 1 is valid; the -1 in the message is the index of the stranger, which is not in the
  // list.
  EXPECT_THAT([&] { root.Move(&stranger, 1); },
              ThrowsMessage<EListError>(StrEq("List index out of bounds (-1)")));
  EXPECT_EQ(NamesOf(root), (Lines{"a", "b", "c", "d"}));
}

TEST_F(Tree, ClearEmptiesEverything) {
  root.SetName("r");
  root.SetText("t");
  root.Attributes().Add("k=v");
  root.Clear();
  EXPECT_EQ(root.Name(), "");
  EXPECT_EQ(root.Text(), "");
  EXPECT_EQ(root.Attributes().Count(), 0);
  EXPECT_EQ(root.Count(), 0);
}

TEST_F(Tree, SetParentMovesAChildToAnotherParent) {
  TXMLItem& a = root.Items(0);
  TXMLItem& c = root.Items(2);
  // The item itself moves, so the references a and c stay usable. It leaves the old parent's list
  // and joins the end of the new one.
  c.SetParent(&a);
  EXPECT_EQ(NamesOf(root), (Lines{"a", "b", "d"}));
  EXPECT_EQ(NamesOf(a), (Lines{"c"}));
  EXPECT_EQ(c.Parent(), &a);
  // Naming the present parent again must not enter the child a second time.
  c.SetParent(&a);
  EXPECT_EQ(a.Count(), 1);
  // A null parent is ignored: the child is not detached and stays where it is.
  c.SetParent(nullptr);
  EXPECT_EQ(c.Parent(), &a);
  EXPECT_EQ(a.Count(), 1);
}

TEST_F(Tree, SetParentAdoptsAnItemWithoutParent) {
  // The item is created with new and not deleted here, because the parent takes it over in
  // SetParent. An item on the stack would not do.
  auto* loose = new TXMLItem;
  loose->SetName("e");
  loose->SetParent(&root);
  EXPECT_EQ(NamesOf(root), (Lines{"a", "b", "c", "d", "e"}));
  EXPECT_EQ(loose->Parent(), &root);
}

TEST_F(Tree, SetParserReachesEveryDescendant) {
  TECXMLParser parser;
  TXMLItem& deep = root.Items(1).New().New();
  root.SetParser(&parser);
  EXPECT_EQ(deep.Parser(), &parser);
  EXPECT_EQ(root.Items(3).Parser(), &parser);
  // A child made after the call gets the parser too, taken from its parent.
  EXPECT_EQ(root.Items(1).New().Parser(), &parser);
}

class ChangeEvents : public ::testing::Test {
 protected:
  ChangeEvents() : root(logged.parser.RootItem()) {
    LoadText(logged.parser, "<r><a/><b/></r>");
    logged.Take();
  }
  // Must be declared before root, which is bound to the parser's root item during construction.
  // The reference stays good across loads, as the parser keeps the same root item.
  LoggedParser logged;
  TXMLItem& root;
};

TEST_F(ChangeEvents, FireExactlyWhereTheTreeChanges) {
  // The logged name is read after the change, so renaming a to x reports x. A missing name in
  // ItemByName gives two events: adding the child reports the parent r, then naming it reports c.
  // The cases with an empty list change the item silently, so a listener gets no notice of them.
  const struct {
    const char* name;
    std::function<void(TXMLItem&)> change;
    Lines events;
  } cases[] = {
      {"writing Name", [](TXMLItem& r) { r.Items(0).SetName("x"); }, {"XMLItemChanged x"}},
      {"writing Text", [](TXMLItem& r) { r.Items(1).SetText("t"); }, {"XMLItemChanged b"}},
      {"New names the parent", [](TXMLItem& r) { r.Items(0).New(); }, {"XMLItemChanged a"}},
      {"ItemByName of a missing child",
       [](TXMLItem& r) { r.ItemByName("c"); },
       {"XMLItemChanged r", "XMLItemChanged c"}},
      {"ItemByName of a child", [](TXMLItem& r) { r.ItemByName("A"); }, {}},
      {"Delete names the parent", [](TXMLItem& r) { r.Delete(0); }, {"XMLItemChanged r"}},
      {"Clear", [](TXMLItem& r) { r.Items(0).Clear(); }, {}},
      {"Move", [](TXMLItem& r) { r.Move(&r.Items(0), 1); }, {}},
      {"writing Parent", [](TXMLItem& r) { r.Items(1).SetParent(&r.Items(0)); }, {}},
      {"attribute edit", [](TXMLItem& r) { r.Attributes().Add("k=v"); }, {}},
      {"writing CrLfInAsString", [](TXMLItem& r) { r.SetCrLfInAsString(false); }, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Earlier cases have renamed, moved or deleted children, so each case starts from a newly
    // loaded tree, and the load's own events are taken out of the log.
    LoadText(logged.parser, "<r><a/><b/></r>");
    logged.Take();
    c.change(root);
    EXPECT_EQ(logged.Take(), c.events);
  }
}

TEST_F(ChangeEvents, NeverFireDuringALoad) {
  LoadText(logged.parser, "<r k=\"v\">text<a>x</a><b/><c><d/></c></r>");
  EXPECT_THAT(logged.Take(), ElementsAre("BeforeLoad", "OnLoaded"));
  // A change after the load is reported again, which shows that the silence ends with the load.
  root.SetName("after");
  EXPECT_THAT(logged.Take(), ElementsAre("XMLItemChanged after"));
}

TEST_F(ChangeEvents, ComeBackAfterAFailedLoad) {
  // The input ends inside the tag of b, so the load throws and OnLoaded is not reached. Change
  // events must be switched on again on this path too, or later edits would stay unreported.
  EXPECT_THROW(LoadText(logged.parser, "<r>\n<a>\n<b"), EParserError);
  EXPECT_THAT(logged.Take(), ElementsAre("BeforeLoad"));
  root.SetText("t");
  EXPECT_THAT(logged.Take(), ElementsAre("XMLItemChanged r"));
}

TEST(XMLItemChanged, NeedsAParser) {
  TXMLItem item;
  item.SetName("n");
  // Without a parser there is nobody to notify, and the changes must still go through.
  item.New();
  EXPECT_EQ(item.Count(), 1);
}

}  // namespace
