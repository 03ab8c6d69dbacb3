// Wraps PCRE2 for searching and literal replacement. The constructor compiles a pattern once, and
// each search then uses its own match data and its thread's own JIT stack, which lets several
// threads share one Regex. Both replace methods go through one loop built on `find`, so they treat
// empty matches alike.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "documents/regex.h"

#include <pcre2.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace dw {

namespace {

// JIT matching of long lazy runs needs more than the 32 KB machine-stack
// default; each thread gets its own stack, made on first use.
struct JitContext {
  pcre2_match_context* context = pcre2_match_context_create(nullptr);
  // Starts at 64 KB and may grow to 4 MB.
  pcre2_jit_stack* stack = pcre2_jit_stack_create(64 << 10, 4 << 20, nullptr);
  JitContext() { pcre2_jit_stack_assign(context, nullptr, stack); }
  ~JitContext() {
    pcre2_jit_stack_free(stack);
    pcre2_match_context_free(context);
  }
};

pcre2_match_context* matchContext() {
  thread_local JitContext jit;
  return jit.context;
}

struct MatchDataFree {
  void operator()(pcre2_match_data* d) const { pcre2_match_data_free(d); }
};

}  // namespace

Regex::Regex(std::string_view pattern, uint32_t flags) {
  // Invalid UTF-8 in a subject would otherwise make the match fail with an error; with this option
  // the valid stretches are still searched.
  uint32_t options = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_DOLLAR_ENDONLY;
  if (flags & caseless) options |= PCRE2_CASELESS;
  int error;
  PCRE2_SIZE offset;
  code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), options,
                        &error, &offset, nullptr);
  if (!code_) {
    PCRE2_UCHAR message[256];
    pcre2_get_error_message(error, message, sizeof message);
    fprintf(stderr, "bad pattern at %zu: %s\n%.*s\n", static_cast<size_t>(offset),
            reinterpret_cast<char*>(message), static_cast<int>(pattern.size()), pattern.data());
    abort();
  }
  pcre2_jit_compile(code_, PCRE2_JIT_COMPLETE);  // falls back to the interpreter if JIT is missing
}

Regex::~Regex() {
  pcre2_code_free(code_);
}

// The whole subject is passed with an offset rather than cut at `from`, so `\b` and lookbehind
// still see the text before it. The match's groups are views into `subject`, which must outlive
// it.
std::optional<Regex::Match> Regex::find(std::string_view subject, size_t from) const {
  if (from > subject.size()) return std::nullopt;
  std::unique_ptr<pcre2_match_data, MatchDataFree> data(
      pcre2_match_data_create_from_pattern(code_, nullptr));
  int rc = pcre2_match(code_, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), from, 0,
                       data.get(), matchContext());
  // A matching error, such as a limit being hit, counts as no match. Zero would mean too few group
  // slots, but the match data is sized from the pattern.
  if (rc <= 0) return std::nullopt;
  PCRE2_SIZE* ov = pcre2_get_ovector_pointer(data.get());
  uint32_t count = pcre2_get_ovector_count(data.get());
  Match m;
  m.start_ = ov[0];
  m.groups_.resize(count);
  for (uint32_t i = 0; i < count; ++i)
    if (ov[2 * i] != PCRE2_UNSET)
      m.groups_[i] = subject.substr(ov[2 * i], ov[2 * i + 1] - ov[2 * i]);
  return m;
}

// Copies the text between matches and puts `with` in place of each match. Replacing all of `x*` in
// "ab" with "-" gives "-a-b-": an empty match at 0, 1 and 2, with one byte copied after each of
// the first two. Without that step, `find` would return the same empty match forever.
std::string Regex::replace(std::string_view subject, std::string_view with, bool all) const {
  std::string out;
  size_t at = 0;
  while (auto m = find(subject, at)) {
    out.append(subject.substr(at, m->start() - at));
    out.append(with);
    at = m->end();
    if (m->end() == m->start()) {  // an empty match: step over one character
      if (at >= subject.size()) break;
      out += subject[at++];
    }
    if (!all) break;
  }
  if (at < subject.size()) out.append(subject.substr(at));
  return out;
}

std::string Regex::replaceFirst(std::string_view subject, std::string_view with) const {
  return replace(subject, with, false);
}

std::string Regex::replaceAll(std::string_view subject, std::string_view with) const {
  return replace(subject, with, true);
}

}  // namespace dw
