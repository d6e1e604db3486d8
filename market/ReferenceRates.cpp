/*
 * Walks three nested levels of Cube elements, namely the outer holder, the days and their fixings,
 * and gathers the trimmed attribute texts into one record a day, without parsing dates or rates.
 */
#include "market/ReferenceRates.h"

#include "text/Text.h"
#include "xml/XMLItem.h"
#include "xml/XMLNames.h"

namespace {

bool IsCube(const TXMLItem& element) { return IsElement(element, kEurofxrefNamespace, "Cube"); }

}  // namespace

bool IsReferenceEnvelope(const TXMLItem& document) {
  return IsElement(document, kGesmesNamespace, "Envelope");
}

TReferenceHistory ReadReferenceHistory(const TXMLItem& envelope) {
  TReferenceHistory history;
  for (int i = 0; i < envelope.Count(); ++i) {
    const TXMLItem& outer = envelope.Items(i);
    if (!IsCube(outer)) continue;
    for (int d = 0; d < outer.Count(); ++d) {
      const TXMLItem& day = outer.Items(d);
      TReferenceDay fixings{Trim(AttributeOf(day, "time")), {}};
      if (!IsCube(day) || fixings.date.empty()) continue;
      for (int f = 0; f < day.Count(); ++f) {
        const TXMLItem& fixing = day.Items(f);
        std::string currency = Trim(AttributeOf(fixing, "currency"));
        std::string rate = Trim(AttributeOf(fixing, "rate"));
        if (!IsCube(fixing) || currency.empty() || rate.empty()) continue;
        // The first rate stands when a day names a currency twice, since emplace leaves an
        // existing key alone.
        fixings.rates.emplace(std::move(currency), std::move(rate));
      }
      // The move leaves nothing to reuse, which is fine because each pass builds its own record.
      history.push_back(std::move(fixings));
    }
  }
  return history;
}
