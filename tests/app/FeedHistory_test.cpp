/*
 * Passes feed histories to WithFeedLoaded and CleanFeedHistory and compares the returned lists
 * whole, so order counts as much as content. The first function handles one newly loaded address,
 * the second a list edited as a whole. Both take kBuiltIn, whose addresses must stay out of the
 * result, and both cut it at 20 entries, which Numbered helps to reach.
 */
#include "app/FeedHistory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace {

const std::vector<std::string> kBuiltIn = {"http://a.test/1", "http://a.test/2"};

// Both ends are included, so Numbered(1, 20) has 20 entries.
std::vector<std::string> Numbered(int from, int to) {
  std::vector<std::string> list;
  for (int i = from; i <= to; ++i) list.push_back("http://h.test/" + std::to_string(i));
  return list;
}

TEST(FeedHistory, PutsALoadedAddressFirstOnce) {
  struct Case {
    const char* name;
    std::vector<std::string> history;
    std::string address;
    std::vector<std::string> after;
  } cases[] = {
      {"first address", {}, "http://x.test/", {"http://x.test/"}},
      {"new address first",
       {"http://y.test/"},
       "http://x.test/",
       {"http://x.test/", "http://y.test/"}},
      {"known address moves up",
       {"http://y.test/", "http://x.test/", "http://z.test/"},
       "http://x.test/",
       {"http://x.test/", "http://y.test/", "http://z.test/"}},
      {"built-in feed not repeated", {"http://y.test/"}, "http://a.test/2", {"http://y.test/"}},
      {"blank address ignored", {"http://y.test/"}, "  ", {"http://y.test/"}},
      {"oldest dropped past the limit", Numbered(1, 20), "http://x.test/",
       [] {
         // One new address on top of 20 would make 21, so the last, /20, falls off and /1 to /19
         // follow the new one.
         std::vector<std::string> v = Numbered(1, 19);
         v.insert(v.begin(), "http://x.test/");
         return v;
       }()},
      {"full history reordered, nothing lost", Numbered(1, 20), "http://h.test/20",
       [] {
         // The address is already the last of the 20, so it only moves to the front and no entry
         // is dropped.
         std::vector<std::string> v = Numbered(1, 19);
         v.insert(v.begin(), "http://h.test/20");
         return v;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WithFeedLoaded(c.history, c.address, kBuiltIn), c.after);
  }
}

TEST(FeedHistory, CleansAnEditedList) {
  // Five entries shrink to two: the blank, the built-in address and the second x.test go, and the
  // rest keep their order.
  EXPECT_THAT(
      CleanFeedHistory(
          {"http://x.test/", "", "http://a.test/1", "http://x.test/", "http://y.test/"}, kBuiltIn),
      ElementsAre("http://x.test/", "http://y.test/"));
  // The cut is made at the end: of 25 entries the first 20 stay.
  EXPECT_EQ(CleanFeedHistory(Numbered(1, 25), kBuiltIn), Numbered(1, 20));
}

}  // namespace
