#pragma once
// Text put together piece by piece for standard output and standard error,
// written with one write: the programs' messages and usage texts go out
// without the C++ streams, whose set-up every start would pay.
#include <charconv>
#include <concepts>
#include <string>
#include <string_view>

namespace vt::services {

// A growing text: strings, characters and whole numbers in decimal.
class Text {
 public:
  Text& operator<<(std::string_view piece) {
    text_ += piece;
    return *this;
  }
  Text& operator<<(const char* piece) { return *this << std::string_view(piece); }
  Text& operator<<(const std::string& piece) { return *this << std::string_view(piece); }
  Text& operator<<(char c) {
    text_ += c;
    return *this;
  }
  template <std::integral N>
  requires(!std::same_as<N, char> && !std::same_as<N, bool>) Text& operator<<(N n) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    text_.append(digits, end);
    return *this;
  }

  const std::string& str() const { return text_; }

 private:
  std::string text_;
};

// Writes all of `text` to the descriptor (1: standard output). False on a
// failure (a full disk, a closed pipe), with errno set.
bool write_text(int fd, std::string_view text);

// A message for standard error, written whole when it goes out of scope:
// standard_error() << "vtrutils: " << why << "\n";
class ErrorText : public Text {
 public:
  ErrorText() = default;
  ErrorText(const ErrorText&) = delete;
  ErrorText& operator=(const ErrorText&) = delete;
  ~ErrorText();
};

inline ErrorText standard_error() {
  return {};
}

}  // namespace vt::services
