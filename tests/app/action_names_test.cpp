// Every control the page draws names an action Dockwell knows. The page
// sends a control's data-act, data-change, data-input or data-upload as the
// action's name, and nothing checks those names when the HTML is written:
// this test signs in to the sample practice, wide and narrow, and follows
// every control that only changes what the session sees (each case, module,
// tab, dialog and document of the viewer), collecting every control drawn on
// the way.
#include <deque>
#include <set>

#include "app/app_modules.h"
#include "app_fixture.h"
#include "shell/actions.h"
#include "shell/shell_actions.h"
#include "store/document_store.h"

namespace dw {
namespace {

// A control drawn in the page: which of the four attributes named the action
// ("act", "change", "input", "upload"), the name, and what the page sends with
// it (the element's other data- attributes, as the page's dataset names them).
struct Control {
  std::string kind;
  std::string name;
  Json args = Json::object();
};

std::string unescapeHtml(std::string_view text) {
  static constexpr std::pair<std::string_view, char> kEntities[] = {
      {"&quot;", '"'}, {"&#39;", '\''}, {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}};
  std::string out;
  for (size_t i = 0; i < text.size();) {
    bool replaced = false;
    for (auto [entity, c] : kEntities)
      if (text.substr(i).starts_with(entity)) {
        out += c;
        i += entity.size();
        replaced = true;
        break;
      }
    if (!replaced) out += text[i++];
  }
  return out;
}

// "case-id" as the page's dataset names it: "caseId".
std::string datasetName(std::string_view dashed) {
  std::string out;
  for (size_t i = 0; i < dashed.size(); ++i)
    out += dashed[i] == '-' && i + 1 < dashed.size() ? static_cast<char>(toupper(dashed[++i]))
                                                     : dashed[i];
  return out;
}

// The controls in one tag's attributes (`tag` is what stands between < and >).
void controlsInTag(std::string_view tag, std::vector<Control>& out) {
  Control control;
  for (size_t at = tag.find(" data-"); at != std::string_view::npos;
       at = tag.find(" data-", at + 1)) {
    size_t eq = tag.find("=\"", at);
    size_t end = eq == std::string_view::npos ? eq : tag.find('"', eq + 2);
    if (end == std::string_view::npos) break;
    std::string name(tag.substr(at + 6, eq - at - 6));
    std::string value = unescapeHtml(tag.substr(eq + 2, end - eq - 2));
    if (name == "act" || name == "change" || name == "input" || name == "upload") {
      if (!control.kind.empty()) out.push_back(control);
      control.kind = name;
      control.name = value;
    } else {
      control.args[datasetName(name)] = value;
    }
  }
  if (!control.kind.empty()) out.push_back(control);
}

// The controls in every text of a reply.
void controlsIn(const Json& reply, std::vector<Control>& out) {
  if (reply.is_structured()) {
    for (auto& part : reply) controlsIn(part, out);
    return;
  }
  if (!reply.is_string()) return;
  const std::string& html = reply.get_ref<const std::string&>();
  for (size_t open = html.find('<'); open != std::string::npos; open = html.find('<', open + 1)) {
    size_t close = html.find('>', open);
    if (close == std::string::npos) break;
    controlsInTag(std::string_view(html).substr(open, close - open), out);
  }
}

// Controls not followed: signing out ends the session the test walks, and
// these start work off the core thread (a compile) or make a file to save
// rather than draw a view.
const std::set<std::string> kNotFollowed = {"signout",         "compile",     "printBundle",
                                            "printCaseBundle", "exportDiary", "wordDraft",
                                            "printFailed"};

class ActionNames : public AppFixture {
 protected:
  FakeFiles spareFiles;
  DocumentStore spareStore{spareFiles};
  // The actions App registers: the shell's and every module's.
  Modules modules = appModules({spareStore, [](const std::string&) {}});
  Actions actions = [this] {
    Actions a;
    addShellActions(a);
    for (auto& m : modules) m->addActions(a);
    return a;
  }();
};

TEST_F(ActionNames, EveryControlOfEveryViewNamesAnActionDockwellKnows) {
  // Back to the case list of the first module, no dialog open: where each
  // walk to a view starts, so a control is followed in the view it was
  // drawn in.
  const std::vector<Json> home = {
      {{"action", "closeDialog"}}, {{"action", "back"}}, {{"action", "mod"}, {"value", "tracker"}}};
  std::set<std::string> names;
  for (int width : {1440, 760}) {
    std::string session = "width-" + std::to_string(width);
    std::deque<std::vector<Json>> walks{{}};  // the requests that lead to each view
    std::set<std::string> followed;
    Json reply = signIn(session, width);
    while (!walks.empty()) {
      std::vector<Json> walk = std::move(walks.front());
      walks.pop_front();
      if (!walk.empty())
        for (auto& request : home) call(request, session);
      for (auto& request : walk) reply = call(request, session);
      EXPECT_FALSE(reply.contains("error")) << reply["error"] << " after " << Json(walk).dump();
      std::vector<Control> controls;
      controlsIn(reply, controls);
      for (auto& c : controls) {
        names.insert(c.name);
        // signin and signout are answered by App itself.
        const Action* action = actions.find(c.name);
        EXPECT_TRUE(action || c.name == "signout")
            << "data-" << c.kind << "=\"" << c.name << "\" names no action";
        if (!action || c.kind != "act" || action->effect != Effect::view ||
            kNotFollowed.count(c.name))
          continue;
        Json request = c.args;
        request["action"] = c.name;
        // A control is followed once in each module: opening a case shows
        // the workspace, the Bundle Builder or the ledger.
        std::string module = "tracker";
        for (auto& step : walk)
          if (step["action"] == "mod") module = step["value"];
        if (!followed.insert(module + request.dump()).second) continue;
        walks.push_back(walk);
        walks.back().push_back(request);
      }
    }
  }
  // The walk reached the views behind the header, the case list, the
  // workspace's tabs, the billing portal's tabs and forms, the Bundle Builder
  // and the backup dialog.
  for (const char* name :
       {"newCase", "restoreChosen", "view", "openTemplate", "btab", "entryForm", "invoiceForm",
        "paymentForm", "bundleTitle", "viewInvoice", "makeBackup", "saveCase", "recordPayment"})
    EXPECT_TRUE(names.count(name)) << name << " was never drawn";
}

}  // namespace
}  // namespace dw
