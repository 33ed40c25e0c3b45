// Test names from the descriptions of table cases.
#pragma once

#include <cctype>
#include <string>

namespace testing_support {

// `what` with every character that is not a letter or a digit replaced by '_', as GoogleTest
// wants a parameter's name.
inline std::string TestNameOf(const char* what) {
  std::string name;
  for (const char* c = what; *c != '\0'; ++c) {
    name += std::isalnum(static_cast<unsigned char>(*c)) != 0 ? *c : '_';
  }
  return name;
}

}  // namespace testing_support
