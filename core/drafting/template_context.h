// TemplateContext: what a template is filled in with, made afresh from the
// case and the firm settings each time a template is opened. Names are the
// case's as typed; the blocks escape them where they are placed.
#pragma once

#include <string>

#include "base/dates.h"
#include "model/records.h"

namespace dw {

struct TemplateContext {
  const FirmSettings& S;
  const Case& c;
  std::string cl;       // the claimant: the case name before its first "v"
  std::string df;       // the defendant: the name after it, up to any further one
  std::string us;       // "Claimant" or "Defendant", the side the practice acts for
  std::string them;     // the other of the two
  std::string ours;     // our party's name
  std::string theirs;   // the other party's name
  std::string client;   // the case's client, else our party
  std::string counsel;  // the first fee earner, else ""
  std::string place;    // the seat of the court ("Ikeja", "Lagos Island")
  CivilDate today;
  // The conflict check finds no other case related to the parties; unknown
  // counts as not.
  bool conflictFree = false;
};

// `tctx`: the context for a case, the firm settings and today's date.
TemplateContext tctx(const Case& c, const FirmSettings& s, CivilDate today);

// The seat of a court: the last comma-separated part, without a trailing
// "Division" in any letter case ("Commercial Division, Lagos Island" gives
// "Lagos Island").
std::string courtPlace(std::string_view court);

}  // namespace dw
