// Test names for the rows of a case table.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

// The case's `name` with each character other than an ASCII letter or digit made "_",
// since test names allow no other.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name = info.param.name;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}
