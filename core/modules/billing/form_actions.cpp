/*
 * Registers the actions behind the billing forms. Most come in pairs: one draws a dialog, the
 * other takes the submitted form, checks it through the form's read function and only then changes
 * the case. Actions that add, remove or alter billing records are registered with
 * Effect::practice, those that draw a dialog or refresh part of one with Effect::view. onCase
 * looks the case up on every request, so no handler keeps a Case between a dialog's opening and
 * its submission.
 */
#include "base/dates.h"
#include "base/plain_text.h"
#include "billing/firm_settings.h"
#include "billing/ledger_rules.h"
#include "billing/money.h"
#include "modules/billing/billing_actions.h"
#include "modules/billing/dialogs.h"
#include "modules/billing/entry_form.h"
#include "modules/billing/fin_docs.h"
#include "modules/billing/invoice_form.h"
#include "modules/billing/payment_form.h"

namespace dw {

namespace {

constexpr const char* kNoCase = "That case is no longer in the practice.";

// A handler for the case the request names in "id"; a case that is gone
// changes nothing and says so.
template <class F>
Handler onCase(F then) {
  // Captures the callable by value, because the handler is called long after onCase has returned.
  // The Case reference is passed on for this one request only.
  return [then](Context& ctx, const Request& req) {
    Case* c = ctx.data.find(req.text("id"));
    if (!c) return Reply::failure(kNoCase);
    return then(ctx, *c, req);
  };
}

Reply dialog(Html html) {
  Reply r;
  r.modal = std::move(html);
  return r;
}

// A form that succeeded: its dialog closes, and the notice says what was done.
Reply done(std::string toast) {
  Reply r;
  r.closeModal = true;
  r.toast = std::move(toast);
  return r;
}

void addEntryActions(Actions& a) {
  // The kind is tested before drawing, since entryForm would dress an unknown one up as "Log
  // time".
  a.add("entryForm", Effect::view, onCase([](Context& ctx, Case& c, const Request& req) {
          std::string kind = req.text("kind");
          if (!isEntryKind(kind)) return Reply::failure("Dockwell has no entry of that kind.");
          return dialog(entryForm(settings(ctx.data), c, kind, iso(today()), std::nullopt));
        }));
  // Needs no case, so it is not wrapped in onCase. Picking an earner replaces the rate field, a
  // rate typed by hand included, and works the value out again from the hours typed so far and the
  // new rate.
  a.add("entryEarner", Effect::view, [](Context& ctx, const Request& req) {
    std::string rate = earnerRate(settings(ctx.data), req);
    Reply r;
    r.set["entry-rate"] = rateField(rate);
    r.text["entry-value"] = valueLine(req.text("hours"), rate);
    return r;
  });
  a.add("entryValue", Effect::view, [](Context&, const Request& req) {
    Reply r;
    r.text["entry-value"] = valueLine(req.text("hours"), req.text("rate"));
    return r;
  });
  // A refused form reports in its own entry-err line and nothing is stored. The kind has to be
  // checked here again, because readEntry takes any kind.
  a.add("addEntry", Effect::practice, onCase([](Context& ctx, Case& c, const Request& req) {
          if (!isEntryKind(req.text("kind")))
            return Reply::refused("entry-err", "Dockwell has no entry of that kind.");
          Result<LedgerEntry> e = readEntry(settings(ctx.data), req);
          if (!e) return Reply::refused("entry-err", e.message());
          // The id is given only once the entry has passed its checks, as readEntry returns it
          // without one.
          e->id = uid();
          // Worked out before the entry is moved into the ledger, after which e must not be read.
          std::string value = NGN(entryVal(*e));
          bill(c).entries.push_back(std::move(*e));
          return done("Added " + value + " to the ledger");
        }));
  // Searches the unbilled entries only, so the question is not asked about an item that was
  // invoiced after the page was drawn.
  a.add("confirmRemoveEntry", Effect::view, onCase([](Context&, Case& c, const Request& req) {
          for (auto* e : unbilled(c))
            if (e->id == req.text("entry")) return dialog(removeDialog(c, *e));
          return Reply::failure("That item is invoiced or removed already.");
        }));
  a.add("removeEntry", Effect::practice, onCase([](Context&, Case& c, const Request& req) {
          auto& entries = bill(c).entries;
          size_t before = entries.size();
          // Tests invoiceId again at the moment of removal: the item may have been invoiced while
          // the question was open, and an invoiced entry must stay in the ledger.
          std::erase_if(entries, [&](const LedgerEntry& e) {
            return e.id == req.text("entry") && !e.invoiceId;
          });
          // An unchanged size means nothing matched, because the entry is gone or invoiced. The
          // dialog closes as well, since asking again could not succeed.
          if (entries.size() == before) {
            Reply r = Reply::failure("That item is invoiced or removed already.");
            r.closeModal = true;
            return r;
          }
          return done("Item removed");
        }));
}

void addInvoiceActions(Actions& a) {
  a.add("invoiceForm", Effect::view, onCase([](Context& ctx, Case& c, const Request&) {
          // The form needs at least one entry to bill, so an empty list gets a notice instead of a
          // dialog.
          if (unbilled(c).empty()) {
            Reply r;
            r.toast = "There is no unbilled work on this case.";
            return r;
          }
          return dialog(invoiceForm(settings(ctx.data), c, iso(today())));
        }));
  a.add("invoicePreview", Effect::view, onCase([](Context& ctx, Case& c, const Request& req) {
          Reply r;
          r.set["inv-tiles"] = invoiceTiles(settings(ctx.data), c, req);
          return r;
        }));
  // Reads and checks the whole order before makeInvoice touches the ledger, so a refused form
  // leaves the case as it was. The reply closes the form and opens the new invoice in the viewer.
  a.add("createInvoice", Effect::practice, onCase([](Context& ctx, Case& c, const Request& req) {
          Result<InvoiceOrder> order = readInvoice(c, req);
          if (!order) return Reply::refused("inv-err", order.message());
          // inv refers to the stored invoice, not a copy. Use it before anything else is added to
          // the case's invoices, which could move it.
          const Invoice& inv =
              makeInvoice(ctx.data, c, order->entryIds, order->date, order->due, order->vat);
          const FirmSettings& s = settings(ctx.data);
          Reply r = done("Invoice " + inv.no + " created");
          r.doc = viewerDoc("Invoice " + inv.no, invoiceHTML(s, c, inv), s.firm);
          return r;
        }));
}

void addPaymentActions(Actions& a) {
  a.add("paymentForm", Effect::view, onCase([](Context&, Case& c, const Request& req) {
          return dialog(paymentForm(c, req.text("invoice"), iso(today())));
        }));
  a.add("paymentFor", Effect::view, onCase([](Context&, Case& c, const Request& req) {
          Reply r;
          r.set["pay-amount-field"] = paymentAmountField(c, req);
          return r;
        }));
  a.add("recordPayment", Effect::practice, onCase([](Context& ctx, Case& c, const Request& req) {
          Result<Payment> p = readPayment(c, req);
          if (!p) return Reply::refused("pay-err", p.message());
          // The checked payment is moved into addPayment, so read the stored one through made from
          // here on: its receipt number is what the notice and the receipt show.
          const Payment& made = addPayment(ctx.data, c, std::move(*p));
          const FirmSettings& s = settings(ctx.data);
          Reply r = done("Payment recorded. Receipt " + made.receiptNo + " issued");
          r.doc = viewerDoc("Receipt " + made.receiptNo, receiptHTML(s, c, made), s.firm);
          return r;
        }));
}

}  // namespace

void addFormActions(Actions& a) {
  addEntryActions(a);
  addInvoiceActions(a);
  addPaymentActions(a);
  a.add("arrangementForm", Effect::view,
        onCase([](Context&, Case& c, const Request&) { return dialog(arrangementForm(c)); }));
  a.add("saveArrangement", Effect::practice, onCase([](Context&, Case& c, const Request& req) {
          // Trimmed text replaces the old arrangement whole; an empty field clears it, and the
          // ledger tab then says that none is recorded.
          bill(c).arrangement = std::string(trim(req.text("arrangement")));
          Reply r;
          r.closeModal = true;
          return r;
        }));
}

}  // namespace dw
