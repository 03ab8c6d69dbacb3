// The firm's financial documents: invoice, receipt and statement of account,
// on the letterhead from the firm settings. Each is a run of top-level
// blocks (paragraphs, tables, boxes) that the document viewer pours into A4
// pages, splitting tables by rows; web/css/fin-docs.css styles them.
// Everything is drawn afresh from the records: an invoice's lines and totals
// are its frozen ones, what has been paid is worked out now.
#pragma once

#include <string_view>

#include "base/dates.h"
#include "base/html.h"
#include "model/records.h"

namespace dw {

// `sampleNote`: the dashed box while the settings are the sample firm's,
// else nothing.
Html sampleNote(const FirmSettings& s);

// `letterhead`: the firm's details on the left, the title ("INVOICE") on the
// right, a rule beneath.
Html letterhead(const FirmSettings& s, std::string_view title);

// "Payment details" with the firm's bank, and any further lines.
Html paymentBox(const FirmSettings& s, const Html& more = Html());

// A row of a totals table: a label and its figure; an emphasised row is
// bold under a rule.
Html sumRow(std::string_view label, std::string_view figure, bool emphasised = false);
// A row of words rather than a figure (a payment's method and reference):
// the value wraps, even inside a word longer than its column, so the label
// keeps its width and the figures below stay on the paper.
Html textRow(std::string_view label, std::string_view text);

// `invoiceHTML`.
Html invoiceHTML(const FirmSettings& s, const Case& c, const Invoice& inv);

// `receiptHTML`: the balance it shows is the invoice's as it stood when this
// payment was made. Amounts of a trillion naira or more have no words: the
// forms refuse them, and a receipt for one (from a file edited by hand)
// gives the sum in figures rather than wrong words.
Html receiptHTML(const FirmSettings& s, const Case& c, const Payment& p);

// `statementHTML`: the client's matters from `from` to `to` (either may be
// ""), dated `on`.
Html statementHTML(const PracticeData& data, const FirmSettings& s, std::string_view client,
                   std::string_view from, std::string_view to, const CivilDate& on);

}  // namespace dw
