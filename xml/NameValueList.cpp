#include "xml/NameValueList.h"

#include "retrieval/Text.h"
#include "xml/XMLErrors.h"

void TNameValueList::Check(int index) const {
  if (index < 0 || index >= Count()) throw EListError(index);
}

const std::string& TNameValueList::Strings(int index) const {
  Check(index);
  return lines_[index];
}

void TNameValueList::Delete(int index) {
  Check(index);
  lines_.erase(lines_.begin() + index);
}

std::string TNameValueList::Names(int index) const {
  const std::string& line = Strings(index);
  const std::size_t equals = line.find('=');
  return equals == std::string::npos ? std::string() : line.substr(0, equals);
}

std::string TNameValueList::ValueFromIndex(int index) const {
  const std::string& line = Strings(index);
  const std::size_t equals = line.find('=');
  return equals == std::string::npos ? std::string() : line.substr(equals + 1);
}

void TNameValueList::SetValueFromIndex(int index, std::string_view value) {
  if (value.empty()) {
    Delete(index);
    return;
  }
  std::string line = Names(index);
  line += '=';
  line += value;
  lines_[index] = std::move(line);
}

int TNameValueList::IndexOfName(std::string_view name) const {
  for (int i = 0; i < Count(); ++i) {
    const std::string_view line = lines_[i];
    const std::size_t equals = line.find('=');
    if (equals != std::string_view::npos && SameText(line.substr(0, equals), name)) return i;
  }
  return -1;
}

std::string TNameValueList::Values(std::string_view name) const {
  const int index = IndexOfName(name);
  return index < 0 ? std::string() : ValueFromIndex(index);
}

void TNameValueList::SetValues(std::string_view name, std::string_view value) {
  const int index = IndexOfName(name);
  if (index >= 0) {
    SetValueFromIndex(index, value);
  } else if (!value.empty()) {
    std::string line(name);
    line += '=';
    line += value;
    Add(std::move(line));
  }
}
