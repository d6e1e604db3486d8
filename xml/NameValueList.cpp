#include "xml/NameValueList.h"

#include <algorithm>

#include "retrieval/Text.h"
#include "xml/XMLErrors.h"

namespace {

std::string_view NameOf(std::string_view line) {
  const std::size_t equals = line.find('=');
  return equals == std::string_view::npos ? std::string_view() : line.substr(0, equals);
}

bool HasName(std::string_view line) { return line.find('=') != std::string_view::npos; }

std::string Folded(std::string_view name) {
  std::string key(name);
  std::transform(key.begin(), key.end(), key.begin(), UpperAscii);
  return key;
}

}  // namespace

void TNameValueList::Add(std::string line) {
  lines_.push_back(std::move(line));
  if (index_) {
    IndexLine(Count() - 1);
  } else if (Count() >= kIndexedFrom) {
    Reindex();
  }
}

void TNameValueList::Clear() {
  lines_.clear();
  index_.reset();
}

// A name already indexed keeps its earlier line.
void TNameValueList::IndexLine(int index) {
  const std::string_view line = lines_[index];
  if (HasName(line)) index_->try_emplace(Folded(NameOf(line)), index);
}

void TNameValueList::Reindex() {
  if (Count() < kIndexedFrom) {
    index_.reset();
    return;
  }
  index_ = std::make_unique<Index>();
  index_->reserve(lines_.size());
  for (int i = 0; i < Count(); ++i) IndexLine(i);
}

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
  if (index_) Reindex();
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
  const bool named = HasName(lines_[index]);
  std::string line = Names(index);
  line += '=';
  line += value;
  lines_[index] = std::move(line);
  // A line without "=" takes the empty name, which an earlier line may hold.
  if (index_ && !named) Reindex();
}

int TNameValueList::IndexOfName(std::string_view name) const {
  if (index_) {
    const auto found = index_->find(Folded(name));
    return found == index_->end() ? -1 : found->second;
  }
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
