// The euro reference rates of the central bank, one business day at a time.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

class TXMLItem;

// One day's fixings: every currency quoted against the euro, rate text as published.
struct TReferenceDay {
  std::string date;                          // "YYYY-MM-DD"
  std::map<std::string, std::string> rates;  // "USD" -> "1.0921"
};

// The days of a document, newest first as it orders them; a day without a fixing is absent.
using TReferenceHistory = std::vector<TReferenceDay>;

inline constexpr std::string_view kGesmesNamespace = "http://www.gesmes.org/xml/2002-08-01";
inline constexpr std::string_view kEurofxrefNamespace =
    "http://www.ecb.int/vocabulary/2002-08-01/eurofxref";

// Whether the document element is the envelope of the reference rates: "Envelope" in the
// gesmes namespace, with whatever prefix.
bool IsReferenceEnvelope(const TXMLItem& document);

// Every "Cube" with a "time" inside a "Cube" of the envelope (both in the eurofxref
// namespace), in document order, with the "currency" and "rate" of each "Cube" it holds.
// Attributes may be in double or single quotes; a day without a date, and a fixing without
// a currency or a rate, are passed over.
TReferenceHistory ReadReferenceHistory(const TXMLItem& envelope);
