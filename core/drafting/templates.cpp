/*
 * Holds the catalogue of draft templates, tying each id and its descriptive texts to the function
 * that builds the document. The table is made once and then shared by all callers. A caller finds
 * an entry by its id and calls the builder in it with a TemplateContext. The side stored in an
 * entry is turned into a label for display and does not stop a lookup.
 */
#include "drafting/templates.h"

#include "drafting/catalogue_builds.h"

namespace dw {

// The using directive lets the table name the builder functions directly. It stays inside the
// function so that short names such as low and update do not spread through the namespace.
const std::vector<DraftTemplate>& TEMPLATES() {
  using namespace drafts;
  // The table is built on the first call, and C++ makes that initialisation happen once even with
  // several threads. Being const and static, it never moves its entries afterwards, so references
  // and pointers to them hold while the program runs. Fields are given by position; only the two
  // client letters at the end set the last one to true, and the other entries leave it at its
  // default.
  static const std::vector<DraftTemplate> kTemplates = {
      {"demand", "Letter of demand", "Before filing", "plaintiff", "Pre-action / demand letter",
       "D", "Pre-action demand with a deadline to comply.", demand},
      {"preaction", "Pre-action protocol compliance", "Before filing", "plaintiff",
       "Pre-action protocol compliance", "A",
       "Statement of the steps taken before suing. Use the prescribed form if one applies.",
       preaction},
      {"writ", "Writ of summons", "Starting the action", "plaintiff", "Writ of summons", "A",
       "Originating process, endorsed with reference to the statement of claim.", writ},
      {"soc", "Statement of claim", "Starting the action", "plaintiff", "Statement of claim", "A",
       "Numbered pleading with particulars and reliefs.", soc},
      {"wso", "Witness statement on oath", "Starting the action", "both",
       "Witness statement on oath", "B", "Front-loaded evidence of a witness, with jurat.", wso},
      {"low", "List of witnesses", "Starting the action", "both", "List of witnesses", "A",
       "Witnesses to be called, with the nature of their evidence.", low},
      {"lod", "List of documents", "Starting the action", "both", "List of documents", "A",
       "Filled from the exhibits and correspondence already filed in this case.", lod},
      {"aos", "Affidavit of service", "Starting the action", "both", "Proof of service", "E",
       "Proof that court processes were served, by the bailiff or process server.", aos},
      {"moa", "Memorandum of appearance", "Defending the action", "defendant",
       "Memorandum of appearance", "A", "Enters appearance and gives an address for service.", moa},
      {"sod", "Statement of defence and counterclaim", "Defending the action", "defendant",
       "Statement of defence", "A",
       "Traverse, admissions, affirmative defences and optional counterclaim.", sod},
      {"npo", "Notice of preliminary objection", "Defending the action", "defendant",
       "Preliminary objection", "A", "Objection to jurisdiction or competence, with grounds.", npo},
      {"reply", "Reply and defence to counterclaim", "Defending the action", "plaintiff", "Reply",
       "A", "Claimant's answer to new matters raised in the defence.", reply},
      {"mon", "Motion on notice", "Applications", "both", "Motion on notice", "G",
       "General application with grounds.", mon},
      {"ais", "Affidavit in support of motion", "Applications", "both", "Affidavit in support", "G",
       "Deposition by a litigation secretary or party.", ais},
      {"exparte", "Motion ex parte for interim injunction", "Applications", "plaintiff",
       "Motion ex parte", "G", "Urgent interim order pending the motion on notice.", exparte},
      {"eot", "Motion for extension of time", "Applications", "both", "Motion on notice", "G",
       "Extend time and deem a late process properly filed.", eot},
      {"fwa", "Final written address", "Trial", "both", "Final written address", "F",
       "Introduction, facts, issues, argument, conclusion and list of authorities.", fwa},
      {"coc", "Notice of change of counsel", "Correspondence and admin", "both",
       "Notice of change of counsel", "E", "Your firm takes over the brief.", coc},
      {"engage", "Letter of engagement", "Correspondence and admin", "both", "Correspondence", "D",
       "Scope, fees and billing terms, taken from the Billing module.", engage, true},
      {"update", "Client case update", "Correspondence and admin", "both", "Correspondence", "D",
       "Written update with the next date and outstanding steps from the readiness checklist.",
       update, true},
  };
  return kTemplates;
}

// The ids are compared exactly, letter case included, in a plain walk through the table, and the
// first match wins, so a new entry needs an id of its own. An unknown id gives a null pointer,
// which the caller must test before use. The loop takes entries by reference; with a copy, the
// returned address would be dead on return.
const DraftTemplate* findTemplate(std::string_view id) {
  for (auto& t : TEMPLATES())
    if (t.id == id) return &t;
  return nullptr;
}

// Entries store "plaintiff", but the reader sees "Claimant", the same word tctx uses for that
// side. Anything other than the two named sides, "both" included, falls through to "Either side".
// The views point at string literals, so they stay valid after the call.
std::string_view forLabel(const DraftTemplate& t) {
  if (t.forSide == "plaintiff") return "Claimant";
  if (t.forSide == "defendant") return "Defendant";
  return "Either side";
}

}  // namespace dw
