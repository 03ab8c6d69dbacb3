/*
 * Registers the billing portal's actions. A handler reads the request, changes the session's view
 * or the practice data, and returns a Reply naming what to redraw, open or focus. Edits to the
 * firm settings gather in a draft held by the BillingView until saveSettings checks them and
 * replaces the saved settings. That action alone is registered with Effect::practice; the others
 * use Effect::view.
 */
#include "base/typed_date.h"
#include "billing/firm_settings.h"
#include "modules/billing/billing_actions.h"
#include "modules/billing/billing_view.h"
#include "modules/billing/fin_docs.h"
#include "modules/billing/settings_form.h"
#include "shell/module_ids.h"
#include "shell/shell_actions.h"

namespace dw {

namespace {

// The starting reply for handlers that changed only the pane; some add a focus target or a list
// redraw to it.
Reply pane() {
  Reply r;
  r.redraw.pane = true;
  return r;
}

bool oneOf(const std::string& v, std::initializer_list<std::string_view> values) {
  for (auto x : values)
    if (v == x) return true;
  return false;
}

Reply showStatement(Context& ctx, const std::string& client, const std::string& from,
                    const std::string& to) {
  const FirmSettings& s = settings(ctx.data);
  Reply r;
  r.doc = viewerDoc("Statement of account: " + client,
                    statementHTML(ctx.data, s, client, from, to, today()), s.firm);
  return r;
}

// The settings form as typed, into the session's draft: fee earners are
// added and removed there until "Save settings".
FirmSettings& draft(Context& ctx, const Request& req) {
  auto& d = ctx.view<BillingView>().settingsDraft;
  // The saved settings are copied in only when no draft exists. Copying them on each call would
  // drop fee earners already added or removed but not yet saved.
  if (!d) d = settings(ctx.data);
  collectSettings(*d, req);
  return *d;
}

}  // namespace

void addPortalActions(Actions& a) {
  a.add("btab", Effect::view, [](Context& ctx, const Request& req) {
    std::string v = req.text("value");
    // An unknown value, or "case" with no open case, leaves the current tab as it was; the pane is
    // redrawn either way.
    if (oneOf(v, {"overview", "invoices", "payments", "statements", "settings"}) ||
        (v == "case" && ctx.cur()))
      ctx.view<BillingView>().btab = v;
    return pane();
  });
  a.add("invFilter", Effect::view, [](Context& ctx, const Request& req) {
    std::string v = req.text("value");
    if (oneOf(v, {"all", "out", "od", "paid"})) ctx.view<BillingView>().invFilter = v;
    return pane();
  });
  // The workspace's "Billing": this case's ledger in the Billing module.
  a.add("openBilling", Effect::view, [](Context& ctx, const Request&) {
    Reply r;
    // With no open case the reply is empty and neither the tab nor the module changes.
    if (!ctx.cur()) return r;
    ctx.view<BillingView>().btab = "case";
    ctx.shell().mod = kBillingModule;
    ctx.shell().detail = true;
    // The module itself changes here, so the header and the list are redrawn along with the pane.
    r.redraw = {.header = true, .list = true, .pane = true};
    r.detail = true;
    r.focus = "#main h1";
    return r;
  });
  a.add("openLedger", Effect::view, [](Context& ctx, const Request& req) {
    // The case must be opened before ctx.cur() is read: the ledger tab is chosen only if a case is
    // open afterwards.
    openCase(ctx, req.text("id"));
    Reply r = pane();
    if (!ctx.cur()) return r;
    ctx.view<BillingView>().btab = "case";
    r.redraw.list = true;
    r.detail = true;
    r.focus = "#main h1";
    return r;
  });

  a.add("viewInvoice", Effect::view, [](Context& ctx, const Request& req) {
    // The invoice is looked for only within the named case. An unknown case, a case without
    // billing and an unknown invoice all end in the same failure message.
    Case* c = ctx.data.find(req.text("id"));
    if (c && c->billing)
      for (auto& inv : c->billing->invoices)
        if (inv.id == req.text("invoice")) {
          const FirmSettings& s = settings(ctx.data);
          Reply r;
          r.doc = viewerDoc("Invoice " + inv.no, invoiceHTML(s, *c, inv), s.firm);
          return r;
        }
    return Reply::failure("That invoice is not on this case.");
  });
  a.add("viewReceipt", Effect::view, [](Context& ctx, const Request& req) {
    Case* c = ctx.data.find(req.text("id"));
    // Matched by the payment's id; the receipt number serves only for the title.
    if (c && c->billing)
      for (auto& p : c->billing->payments)
        if (p.id == req.text("payment")) {
          const FirmSettings& s = settings(ctx.data);
          Reply r;
          r.doc = viewerDoc("Receipt " + p.receiptNo, receiptHTML(s, *c, p), s.firm);
          return r;
        }
    return Reply::failure("That payment is not on this case.");
  });
  a.add("caseStatement", Effect::view, [](Context& ctx, const Request& req) {
    Case* c = ctx.data.find(req.text("id"));
    if (!c) return Reply::failure("That case is no longer in the practice.");
    // The statement is asked for by client name, not by case, and with both dates empty.
    return showStatement(ctx, c->client, "", "");
  });
  a.add("statement", Effect::view, [](Context& ctx, const Request& req) {
    StatementChoice choice{req.text("client"), typedDateValue(req.text("from")),
                           typedDateValue(req.text("to"))};
    // An empty date is allowed, but one that is filled in must parse. A bad date returns before
    // the choice is stored, so the previous choice stays in the view.
    for (auto* date : {&choice.from, &choice.to})
      if (!date->empty() && !parseIsoDate(*date))
        return Reply::failure("Enter the dates as dates, or leave them empty.");
    // Stored before the client check, so the dates entered are kept even when there is no client
    // to report on.
    ctx.view<BillingView>().stmt = choice;
    if (choice.client.empty()) {
      Reply r;
      r.toast = "Add a client to a case first.";
      return r;
    }
    return showStatement(ctx, choice.client, choice.from, choice.to);
  });

  a.add("addEarner", Effect::view, [](Context& ctx, const Request& req) {
    FirmSettings& d = draft(ctx, req);
    d.earners.emplace_back();
    Reply r = pane();
    // Field names count from zero: after adding a third earner the focus goes to earner-name-2.
    r.focus = "[name=earner-name-" + std::to_string(d.earners.size() - 1) + "]";
    return r;
  });
  a.add("removeEarner", Effect::view, [](Context& ctx, const Request& req) {
    // The typed fields are collected before the row is erased, while the indexes in the form still
    // match the draft's rows.
    FirmSettings& d = draft(ctx, req);
    auto i = req.integer("index");
    // With three earners only 0, 1 and 2 are accepted; a missing or other index leaves the list
    // alone and just redraws the pane.
    if (i && *i >= 0 && *i < static_cast<int>(d.earners.size()))
      d.earners.erase(d.earners.begin() + *i);
    Reply r = pane();
    r.focus = "[data-act=addEarner]";
    return r;
  });
  a.add("saveSettings", Effect::practice, [](Context& ctx, const Request& req) {
    // Works on a copy, so a refused form leaves the saved settings untouched.
    FirmSettings next = settings(ctx.data);
    collectSettings(next, req);
    // Taken before checkSettings runs, so a refusal stores the values just as they were collected.
    FirmSettings typed = next;
    if (auto problem = checkSettings(next, req)) {
      ctx.view<BillingView>().settingsDraft = typed;
      return Reply::refused("settings-err", *problem);
    }
    // Saving marks the details as the firm's own, which removes the sample notice from documents
    // and the sample tag from the portal header.
    next.sample = false;
    settings(ctx.data) = std::move(next);
    // With the draft gone, the settings tab shows the saved settings again.
    ctx.view<BillingView>().settingsDraft.reset();
    Reply r;
    r.toast = "Settings saved";
    return r;
  });
}

}  // namespace dw
