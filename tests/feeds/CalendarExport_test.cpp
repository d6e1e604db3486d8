/*
 * Checks the reading of a weekly calendar export and the rewriting of its times and dates.
 * IsCalendarExport recognises the document by its root element, and ExportEvents then copies the
 * fields of each event as trimmed text. ExportTime and ExportDate work apart from that on single
 * strings and hand back unchanged whatever they cannot read.
 */
#include "feeds/CalendarExport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "xml/ECXMLParser.h"

using ::testing::ElementsAre;

namespace {

// The export's shape: tabs and line feeds between elements, fields in CDATA or plain.
std::string Export(const std::string& events) {
  // The declaration names windows-1252, but the events passed in here are plain ASCII, which has
  // the same bytes in that encoding.
  return "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<weeklyevents>\n" + events +
         "</weeklyevents>\n";
}

// A document that is not recognised is reported as a failure, but its events are still read, so
// the caller's own checks run too. The events outlive the parser and must hold their own strings.
std::vector<TExportEvent> EventsOf(const std::string& document) {
  TECXMLParser parser;
  std::istringstream in(document);
  parser.LoadFromStream(in);
  EXPECT_TRUE(IsCalendarExport(parser.RootItem()));
  return ExportEvents(parser.RootItem());
}

// Puts the fields in one fixed order, so that a single ElementsAre checks all eight and a value
// that landed in the wrong field shows up.
std::vector<std::string> Fields(const TExportEvent& e) {
  return {e.title, e.country, e.date, e.time, e.impact, e.forecast, e.previous, e.url};
}

}  // namespace

// A time is rewritten only if it has an hour from 1 to 12, a two-digit minute below 60 and am or
// pm in either case, with nothing after it. Twelve counts as zero within its half: 12:05am gives
// 00:05, 12:30pm gives 0 + 12 = 12:30, and 1:30pm gives 1 + 12 = 13:30. Everything else, such as
// All Day or 13:30pm, comes back as written.
TEST(ExportTime, TurnsTwelveHourTimesIntoTwentyFourAndKeepsWords) {
  const struct {
    const char* name;
    const char* written;
    const char* shown;
  } cases[] = {
      {"just after midnight", "12:05am", "00:05"},
      {"midnight", "12:00am", "00:00"},
      {"morning", "1:30am", "01:30"},
      {"before noon", "11:59am", "11:59"},
      {"noon", "12:00pm", "12:00"},
      {"after noon", "12:30pm", "12:30"},
      {"afternoon", "1:30pm", "13:30"},
      {"late evening", "11:00pm", "23:00"},
      {"two-digit hour with a leading zero", "09:15pm", "21:15"},
      {"capital letters", "8:30AM", "08:30"},
      {"a blank before the half", "8:30 pm", "20:30"},
      {"all day", "All Day", "All Day"},
      {"tentative", "Tentative", "Tentative"},
      {"a meeting's day", "Day 1", "Day 1"},
      {"empty", "", ""},
      {"no half", "8:30", "8:30"},
      {"hour 13", "13:30pm", "13:30pm"},
      {"hour 0", "0:30am", "0:30am"},
      {"minute 60", "8:60am", "8:60am"},
      {"one-digit minute", "8:5am", "8:5am"},
      {"other letters after", "8:30ampm", "8:30ampm"},
      {"sign", "+8:30am", "+8:30am"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ExportTime(c.written), c.shown);
  }
}

// Three numbers parted by dashes are expected, in the order month, day, four-digit year.
// 01-05-2027 becomes 1/5/2027, while 2027-01-05 stays as it is because 2027 is no month and 05 no
// full year.
TEST(ExportDate, WritesMonthDayYearWithoutLeadingZeros) {
  const struct {
    const char* name;
    const char* written;
    const char* shown;
  } cases[] = {
      {"leading zeros", "01-05-2027", "1/5/2027"},
      {"two-digit month and day", "12-31-2026", "12/31/2026"},
      {"month end", "05-31-2027", "5/31/2027"},
      {"without zeros already", "6-1-2027", "6/1/2027"},
      {"empty", "", ""},
      {"month 13", "13-01-2027", "13-01-2027"},
      {"day 0", "01-00-2027", "01-00-2027"},
      {"two-digit year", "01-05-27", "01-05-27"},
      {"slashes", "01/05/2027", "01/05/2027"},
      {"ISO order", "2027-01-05", "2027-01-05"},
      {"letters", "Jan-05-2027", "Jan-05-2027"},
      {"a third dash", "01-05-20-27", "01-05-20-27"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ExportDate(c.written), c.shown);
  }
}

// The first event has its fields in CDATA, where a bare & is allowed; the second has them plain,
// with an entity, blanks and line feeds around the values, an empty element, a self-closed one and
// no url at all. The last three all read as empty strings.
TEST(ExportEvents, ReadsEachFieldInCdataOrPlainTrimmedInDocumentOrder) {
  const std::vector<TExportEvent> events =
      EventsOf(Export("\t<event>\n"
                      "\t\t<title><![CDATA[S&P Global Services PMI]]></title>\n"
                      "\t\t<country><![CDATA[USD]]></country>\n"
                      "\t\t<date><![CDATA[06-03-2027]]></date>\n"
                      "\t\t<time><![CDATA[1:45pm]]></time>\n"
                      "\t\t<impact><![CDATA[Low]]></impact>\n"
                      "\t\t<forecast><![CDATA[52.3]]></forecast>\n"
                      "\t\t<previous><![CDATA[52.0]]></previous>\n"
                      "\t\t<url><![CDATA[https://calendar.test/e/1?a=1&b=2]]></url>\n"
                      "\t</event>\n"
                      "\t<event>\n"
                      "\t\t<title>Housing Starts &amp; Permits</title>\n"
                      "\t\t<country> CAD </country>\n"
                      "\t\t<date>\n\t\t\t06-04-2027\n\t\t</date>\n"
                      "\t\t<time></time>\n"
                      "\t\t<impact>Medium</impact>\n"
                      "\t\t<forecast />\n"
                      "\t\t<previous>1.2%</previous>\n"
                      "\t</event>\n"));
  ASSERT_EQ(events.size(), 2u);
  // Date and time are still in the export's own form here: ExportEvents does not apply ExportDate
  // or ExportTime.
  EXPECT_THAT(Fields(events[0]),
              ElementsAre("S&P Global Services PMI", "USD", "06-03-2027", "1:45pm", "Low", "52.3",
                          "52.0", "https://calendar.test/e/1?a=1&b=2"));
  EXPECT_THAT(Fields(events[1]), ElementsAre("Housing Starts & Permits", "CAD", "06-04-2027", "",
                                             "Medium", "", "1.2%", ""));
}

// Only children named event count, so note and Events are skipped. An event without any fields is
// still an event and keeps its place in the list, with eight empty strings.
TEST(ExportEvents, PassesOverChildrenThatAreNoEvents) {
  const std::vector<TExportEvent> events =
      EventsOf(Export("<note>x</note><event><title>A</title></event><Events/><event/>"));
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].title, "A");
  EXPECT_THAT(Fields(events[1]), ElementsAre("", "", "", "", "", "", "", ""));
}

// The name has to match in case as well, which is why WeeklyEvents is refused. An export without
// events is still an export.
TEST(IsCalendarExport, KnowsTheExportByItsDocumentElement) {
  for (const auto& [document, is] :
       {std::pair{"<weeklyevents></weeklyevents>", true}, std::pair{"<rss><channel/></rss>", false},
        std::pair{"<WeeklyEvents></WeeklyEvents>", false},
        std::pair{"<indicators></indicators>", false}}) {
    SCOPED_TRACE(document);
    TECXMLParser parser;
    std::istringstream in(document);
    parser.LoadFromStream(in);
    EXPECT_EQ(IsCalendarExport(parser.RootItem()), is);
  }
}
