// Regex: a PCRE2 pattern compiled once with JIT, for the reading rules.
//
//   static const Regex kSuit(R"(SUIT\s*NO)", Regex::caseless);
//   if (auto m = kSuit.find(text)) use(m->group(1));
//
// Patterns are UTF-8; \d, \s, \w and \b are ASCII only (the rules make
// Unicode spaces ASCII first: ascii_spaces.h), `$` is the very end, and `.`
// stops at a line feed. Subjects may hold invalid UTF-8.
// A Regex is immutable and may be used from several threads at once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct pcre2_real_code_8;

namespace dw {

class Regex {
 public:
  enum Flags : uint32_t { none = 0, caseless = 1 };

  // Aborts the program when `pattern` does not compile: patterns are our own
  // literals, so that is a programming error found by the first test.
  explicit Regex(std::string_view pattern, uint32_t flags = none);
  ~Regex();
  Regex(const Regex&) = delete;
  Regex& operator=(const Regex&) = delete;

  class Match {
   public:
    // Group 0 is the whole match; a group that took no part is "".
    std::string_view group(size_t i) const { return i < groups_.size() ? groups_[i] : ""; }
    size_t start() const { return start_; }
    size_t end() const { return start_ + groups_[0].size(); }

   private:
    friend class Regex;
    std::vector<std::string_view> groups_;
    size_t start_ = 0;
  };

  // The first match at or after byte `from`.
  std::optional<Match> find(std::string_view subject, size_t from = 0) const;
  bool test(std::string_view subject) const { return find(subject).has_value(); }

  // `subject` with the first or every match replaced by `with`, taken literally.
  std::string replaceFirst(std::string_view subject, std::string_view with) const;
  std::string replaceAll(std::string_view subject, std::string_view with) const;

 private:
  std::string replace(std::string_view subject, std::string_view with, bool all) const;
  pcre2_real_code_8* code_;
};

}  // namespace dw
