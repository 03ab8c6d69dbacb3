/*
 * Ties each Field to its key text and to the matching member of CaseDetails, so that code can loop
 * over FIELDS instead of naming members. A new field needs a case in both switches and a place in
 * FIELDS; without them it gets the key "", reads and writes `name`, and is passed over by empty().
 */
#include "documents/case_details.h"

#include <utility>

namespace dw {

std::string_view fieldKey(Field f) {
  switch (f) {
    case Field::name:
      return "name";
    case Field::suit:
      return "suit";
    case Field::ref:
      return "ref";
    case Field::judge:
      return "judge";
    case Field::court:
      return "court";
    case Field::client:
      return "client";
    case Field::next:
      return "next";
    case Field::side:
      return "side";
  }
  return "";
}

std::optional<std::string>& CaseDetails::operator[](Field f) {
  // The const overload picks the member; the cast only takes back the const that as_const added
  // here.
  return const_cast<std::optional<std::string>&>(std::as_const(*this)[f]);
}

const std::optional<std::string>& CaseDetails::operator[](Field f) const {
  switch (f) {
    case Field::name:
      return name;
    case Field::suit:
      return suit;
    case Field::ref:
      return ref;
    case Field::judge:
      return judge;
    case Field::court:
      return court;
    case Field::client:
      return client;
    case Field::next:
      return next;
    case Field::side:
      return side;
  }
  return name;
}

bool CaseDetails::empty() const {
  for (Field f : FIELDS)
    if ((*this)[f]) return false;
  return true;
}

}  // namespace dw
