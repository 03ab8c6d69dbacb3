// CaseDetails: the case details found in one file. Every entry is optional;
// a present value is never empty and is already normalised (normaliseField).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace dw {

enum class Field { name, suit, ref, judge, court, client, next, side };

// The fields in their saved order, and each one's key ("name", "suit", ...).
inline constexpr std::array<Field, 8> FIELDS = {Field::name,  Field::suit,  Field::ref,
                                                Field::judge, Field::court, Field::client,
                                                Field::next,  Field::side};
std::string_view fieldKey(Field f);

struct CaseDetails {
  std::optional<std::string> name;   // "<first party> v. <second party>"
  std::optional<std::string> suit;   // capitals, no whitespace
  std::optional<std::string> ref;    // as written
  std::optional<std::string> judge;  // "Hon. Justice <name>"
  std::optional<std::string> court;  // ends in "Division"
  std::optional<std::string> client;
  std::optional<std::string> next;  // "YYYY-MM-DD"
  std::optional<std::string> side;  // "plaintiff" or "defendant"

  std::optional<std::string>& operator[](Field f);
  const std::optional<std::string>& operator[](Field f) const;
  bool empty() const;
  bool operator==(const CaseDetails&) const = default;
};

}  // namespace dw
