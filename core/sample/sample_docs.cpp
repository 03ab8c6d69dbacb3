/*
 * Writes the sample pleadings, letter and payment schedule as HTML and hands them out as case
 * documents. Small helpers make the recurring parts, the builders join those parts with + into a
 * whole document, and sampleDocs walks a table that pairs each builder with a file name, type,
 * section and date. The documents tell one story, so the same dates, sums and paragraph numbers
 * recur in several builders as literal text. Nothing recomputes them: a change to one figure has
 * to be carried by hand through the other builders and the table.
 */
#include "sample/sample_docs.h"

#include <initializer_list>
#include <string_view>

#include "base/clock.h"
#include "base/html.h"
#include "base/text.h"

namespace dw {

namespace {

// The documents are poured onto A4 pages one top-level element at a time, so
// every builder returns a flat run of headings, paragraphs and tables. Alignment
// is inline so it survives printing and export without the page's stylesheet.

constexpr const char* FIRM = "Kestrel & Co.";
// Shared by the claimant's counsel block and the head of the letter of demand, so both show the
// same address. The parties' own addresses are written out in the text of each document.
constexpr const char* FIRM_ADDRESS = "21 Allen Avenue, Ikeja, Lagos";
// Made of underscores, so the signing line is plain text and needs no border or style. It stands
// above the name or office of whoever signs.
constexpr const char* SIGNATURE_RULE = "______________________________";

// `caption`: the head of every court process in Suit LD/2741/GCM/2026.
Html caption(std::string_view title) {
  // The title is the one part that varies; court, suit number and parties are fixed text. The suit
  // number must stay equal to the one given to the first case in sample_practice.cpp, or the
  // documents would name a different suit from the case that holds them. The letter of demand and
  // the schedule of payments do not start with this head.
  return h(
      "<h2 style=\"text-align:center\">IN THE HIGH COURT OF LAGOS STATE</h2>"
      "<p style=\"text-align:center\">IN THE IKEJA JUDICIAL DIVISION<br>HOLDEN AT IKEJA</p>"
      "<p style=\"text-align:right\"><b>SUIT NO: LD/2741/GCM/2026</b></p>"
      "<p>BETWEEN:</p>"
      "<p><b>GREENFIELD PROPERTIES LIMITED</b> ........................ CLAIMANT</p>"
      "<p style=\"text-align:center\">AND</p>"
      "<p><b>COASTLINE BUILDERS LIMITED</b> ........................ DEFENDANT</p>"
      "<h3 style=\"text-align:center\"><u>{}</u></h3>",
      title);
}

// `P`: a numbered paragraph of a pleading or statement.
Html P(int n, std::string_view text) {
  // The number is written into the text instead of coming from an ordered list, so it stays right
  // when the run is split over pages or interrupted by a heading.
  return h("<p><b>{}.</b> {}</p>", n, text);
}

// Consecutive numbered paragraphs from `first`.
Html numbered(std::initializer_list<std::string_view> texts, int first = 1) {
  // `first++` hands P the current number and then moves on, so three texts starting from 1 become
  // 1, 2 and 3. The next free number is not returned: a caller that goes on numbering afterwards
  // has to count the texts itself, as statementOfClaim does with 14.
  Html out;
  for (auto text : texts) out += P(first++, text);
  return out;
}

// Lettered sub-paragraphs (a), (b), … set in under the paragraph they belong to.
Html lettered(std::initializer_list<std::string_view> texts) {
  // Gives indented paragraphs rather than a nested list, so each one stays a top-level element
  // that can be placed on a page by itself. Lettering restarts at (a) on each call. It suits short
  // lists: after 26 texts the letter would run past 'z' into other characters.
  Html out;
  char letter = 'a';
  for (auto text : texts) {
    // The view covers the single char `letter`, which has no terminating null, hence the explicit
    // length of 1. The text is appended before `letter` is raised, so the first turn writes (a)
    // and the second (b).
    out += h("<p style=\"margin-left:10mm\">({}) {}</p>", std::string_view(&letter, 1), text);
    ++letter;
  }
  return out;
}

// For a paragraph with no markup inside. Text that needs bold or line breaks goes through h
// directly, with its tags in the format string.
Html plain(std::string_view text) {
  return h("<p>{}</p>", text);
}

// Takes Html, not text, because callers pass several lines already joined with line-break tags,
// and these have to reach the page as tags.
Html right(const Html& lines) {
  return h("<p style=\"text-align:right\">{}</p>", lines);
}

// Counsel's signature on the claimant's processes.
Html claimantCounsel() {
  // The inner h fills the rule, firm and address into one Html value, and right wraps that in a
  // single paragraph. Being one element, the signing line and the name below it are placed on a
  // page together.
  return right(h("{}<br><b>A. O. Kestrel, Esq.</b><br>{}, Counsel to the Claimant<br>{}",
                 SIGNATURE_RULE, FIRM, FIRM_ADDRESS));
}

Html writOfSummons() {
  // The date is the one the table in sampleDocs gives the writ, and the statement of claim filed
  // with it carries the same date. The registrar signs here, so claimantCounsel is not used. The
  // endorsement refers to the statement of claim for the details, so a change to the sums claimed
  // needs no change here.
  return caption("WRIT OF SUMMONS") +
         h("<p><b>TO: COASTLINE BUILDERS LIMITED</b><br>"
           "7 Kudirat Abiola Way, Oregun, Ikeja, Lagos State.</p>") +
         plain(
             "You are hereby commanded that within forty-two (42) days after the service of "
             "this Writ on you, inclusive of the day of such service, you do cause an appearance "
             "to be entered for you in an action at the suit of GREENFIELD PROPERTIES LIMITED; "
             "and take notice that in default of your so doing the Claimant may proceed therein "
             "and judgment may be given in your absence.") +
         plain("Dated this 2nd day of March, 2026.") + right(h("{}<br>REGISTRAR", SIGNATURE_RULE)) +
         h("<p><b>Endorsement:</b> {}</p>",
           "The Claimant's claim against the Defendant is as set out in the Statement of Claim "
           "filed together with this Writ of Summons.");
}

// The paragraphs are counted by hand. The thirteen texts end with the one that introduces the
// particulars, P then starts the prayer at 14, and relief (b) refers back to paragraph 13. Adding
// or removing a text moves all of these, and may also move paragraphs 1, 2, 3 and 8, which
// statementOfDefence answers by number.
Html statementOfClaim() {
  // The sums have to agree with each other. Mobilisation of 90,000,000 plus stage payments of
  // 220,000,000 is the 310,000,000 paid; less works valued at 125,000,000, that leaves the excess
  // of 185,000,000. Adding 4,500,000 for the surveyors and 6,300,000 for securing the site gives
  // the 195,800,000 claimed in relief (b).
  return caption("STATEMENT OF CLAIM") +
         numbered({
             "The Claimant is a limited liability company incorporated under the laws of the "
             "Federal Republic of Nigeria, carrying on the business of property development, with "
             "its registered office at 14 Isaac John Street, GRA, Ikeja, Lagos State.",
             "The Defendant is a limited liability company incorporated under the laws of the "
             "Federal Republic of Nigeria, carrying on the business of building construction, with "
             "its office at 7 Kudirat Abiola Way, Oregun, Ikeja, Lagos State.",
             "By a written Construction Agreement dated 6th June, 2024, the Defendant agreed to "
             "construct for the Claimant a block of twenty-four (24) residential flats at Plot 22, "
             "Oduduwa Crescent, GRA, Ikeja, Lagos State, for a contract sum of ₦450,000,000.00 "
             "(Four Hundred and Fifty Million Naira).",
             "The Claimant shall at the trial of this suit rely on the said Construction Agreement "
             "dated 6th June, 2024, and hereby gives the Defendant notice to produce the original "
             "thereof in its possession.",
             "It was an express term of the said Agreement that the Defendant would complete the "
             "works within fourteen (14) months of mobilisation, that is to say, on or before 30th "
             "August, 2025.",
             "In performance of its obligations under the Agreement, the Claimant paid to the "
             "Defendant a mobilisation fee of ₦90,000,000.00 (Ninety Million Naira) on 10th June, "
             "2024, and thereafter made stage payments amounting to ₦220,000,000.00 (Two Hundred "
             "and Twenty Million Naira), making in all the sum of ₦310,000,000.00 (Three Hundred "
             "and Ten Million Naira) paid to the Defendant under the Agreement.",
             "The Claimant shall at the trial rely on the receipts issued by the Defendant and the "
             "bank transfer advices evidencing the said payments.",
             "From about March, 2025, the Defendant, without any justification, slowed down the "
             "pace of work on the site and, on or about 19th May, 2025, withdrew its workmen and "
             "equipment from the site altogether.",
             "At the time the Defendant withdrew from the site, the works had reached only the "
             "second floor slab, representing about 38 per cent of the works contracted for.",
             "By a letter dated 15th January, 2026, the Claimant's Solicitors demanded that the "
             "Defendant return to site and complete the works or refund the payments made in "
             "excess of the value of the works executed. The Defendant neither replied to the said "
             "letter nor complied with the demand. The Claimant shall rely on the said letter at "
             "the trial.",
             "The Claimant engaged a firm of quantity surveyors, Messrs. Ogunbiyi & Associates, "
             "who by a valuation report dated 3rd December, 2025 valued the works executed by the "
             "Defendant at ₦125,000,000.00 (One Hundred and Twenty-Five Million Naira). The "
             "Claimant shall rely on the said report at the trial.",
             "By reason of the Defendant's breach of the Agreement, the Claimant has suffered loss "
             "and damage, and the block of flats remains uncompleted to date.",
             "The Claimant has incurred special damages, particulars of which are as follows:",
         }) +
         h("<p style=\"text-align:center\"><b><u>PARTICULARS OF SPECIAL DAMAGES</u></b></p>") +
         lettered({
             "Excess of the payments made over the value of the works executed: ₦185,000,000.00",
             "Fees of the quantity surveyors for the valuation of the works: ₦4,500,000.00",
             "Cost of securing the abandoned site from May, 2025: ₦6,300,000.00",
         }) +
         P(14, "WHEREOF the Claimant claims against the Defendant as follows:") +
         lettered({
             "A DECLARATION that the Defendant is in breach of the Construction Agreement dated "
             "6th June, 2024 between the Claimant and the Defendant.",
             "The sum of ₦195,800,000.00 (One Hundred and Ninety-Five Million, Eight Hundred "
             "Thousand Naira) being special damages as particularised in paragraph 13 above.",
             "The sum of ₦50,000,000.00 (Fifty Million Naira) as general damages for breach of "
             "contract.",
             "Interest on the said sums at the rate of 21 per cent per annum from 19th May, 2025 "
             "until judgment, and thereafter at the rate of 10 per cent per annum until the "
             "judgment sum is fully liquidated.",
             "The costs of this action.",
         }) +
         plain("Dated this 2nd day of March, 2026.") + claimantCounsel();
}

Html listOfDocuments() {
  // The date is ready-written text because a row may cover a span of months, as the stage payment
  // receipts do, and not a single day.
  struct Row {
    const char* document;
    const char* date;
  };
  // The rows follow evidence found in the other documents. The four receipts are the four stage
  // rows of scheduleOfPayments, the photographs carry the date of the site visit in the witness
  // statement, and the report and the letter have the dates pleaded in paragraphs 11 and 10 of the
  // claim.
  const Row rows[] = {
      {"Construction Agreement", "6 June 2024"},
      {"Mobilisation payment advice", "10 June 2024"},
      {"Stage payment receipts (4)", "Aug 2024 to Jan 2025"},
      {"Site photographs (12)", "22 May 2025"},
      {"Quantity surveyor's valuation report", "3 December 2025"},
      {"Letter of demand", "15 January 2026"},
  };
  Html body;
  // Raised before it is printed, so the rows are numbered 1 to 6 in table order and an inserted
  // row renumbers those after it.
  int n = 0;
  for (auto& r : rows)
    body += h("<tr><td>{}</td><td>{}</td><td>{}</td></tr>", ++n, r.document, r.date);
  return caption("CLAIMANT'S LIST OF DOCUMENTS") +
         h("<table><thead><tr><th>No.</th><th>Document</th><th>Date</th></tr></thead>"
           "<tbody>{}</tbody></table>",
           body);
}

Html witnessStatement() {
  // The facts sworn to repeat the claim: the agreement of 6 June 2024, the mobilisation fee paid
  // four days later and the letter of 15 January 2026. The site visit of 22 May 2025 falls three
  // days after the pleaded withdrawal of 19 May, which is why the site is found empty; keep that
  // order if either date moves. There are two signing lines, one for the deponent and one for the
  // commissioner.
  return caption("WITNESS STATEMENT ON OATH OF OLUFEMI ADEWALE BANKOLE") +
         numbered({
             "I, Olufemi Adewale Bankole, male, Christian, Nigerian citizen, company director, of "
             "14 Isaac John Street, GRA, Ikeja, Lagos State, do hereby make oath and state as "
             "follows:",
             "I am the Managing Director of the Claimant in this suit and by virtue of my office I "
             "am conversant with the facts of this case, which are within my personal knowledge.",
             "I signed the Construction Agreement dated 6th June, 2024 between the Claimant and "
             "the Defendant for and on behalf of the Claimant.",
             "On 10th June, 2024, I authorised the payment to the Defendant of the mobilisation "
             "fee of ₦90,000,000.00 (Ninety Million Naira) by bank transfer.",
             "On 22nd May, 2025, I visited the site at Plot 22, Oduduwa Crescent, GRA, Ikeja and "
             "found that the Defendant had removed its workmen, scaffolding and concrete mixers "
             "from the site, and that no work was going on there.",
             "I caused the Claimant's Solicitors to write the letter of demand dated 15th January, "
             "2026, which was delivered to the Defendant at its office at Oregun, Ikeja.",
             "I make this statement in good faith, conscientiously believing its contents to be "
             "true and correct, and in accordance with the provisions of the Oaths Act.",
         }) +
         right(h("{}<br>DEPONENT", SIGNATURE_RULE)) +
         plain("Sworn to at the High Court Registry, Ikeja, this 2nd day of March, 2026.") +
         h("<p><b>BEFORE ME</b></p><p>{}<br><b>COMMISSIONER FOR OATHS</b></p>", SIGNATURE_RULE);
}

Html scheduleOfPayments() {
  // Amounts are text with their separators already in place, so they print as written but cannot
  // be added up by the code.
  struct Row {
    const char* date;
    const char* description;
    const char* amount;
    const char* ref;
  };
  // The five amounts make the total written below: 90 + 55 + 60 + 55 + 50 million is 310 million.
  // Without the mobilisation fee, the four stages make the 220 million pleaded in the statement of
  // claim.
  const Row rows[] = {
      {"10/06/2024", "Mobilisation fee", "90,000,000.00", "TRF/24/06/1187"},
      {"14/08/2024", "Stage 1: foundation", "55,000,000.00", "TRF/24/08/2201"},
      {"21/10/2024", "Stage 2: ground floor frame", "60,000,000.00", "TRF/24/10/3049"},
      {"09/12/2024", "Stage 3: first floor slab", "55,000,000.00", "TRF/24/12/3810"},
      {"31/01/2025", "Stage 4 (part): second floor", "50,000,000.00", "TRF/25/01/0442"},
  };
  Html body;
  for (auto& r : rows) {
    body += h("<tr><td>{}</td><td>{}</td><td style=\"text-align:right\">{}</td><td>{}</td></tr>",
              r.date, r.description, r.amount, r.ref);
  }
  // The total is typed, not summed, so a changed row needs this figure changed too. The empty
  // first and last cells keep the row at four columns, with the total under the amounts.
  body +=
      h("<tr><td></td><td><b>Total paid</b></td>"
        "<td style=\"text-align:right\"><b>310,000,000.00</b></td><td></td></tr>");
  // Opens with its own heading because it is an exhibit and not a court process. The currency sign
  // stands once in the column head, so the cells hold figures alone.
  return h(
      "<h3>Schedule of payments to Coastline Builders Ltd</h3>"
      "<table><thead><tr><th>Date</th><th>Description</th>"
      "<th style=\"text-align:right\">Amount (₦)</th><th>Reference</th></tr></thead>"
      "<tbody>{}</tbody></table>",
      body);
}

Html letterOfDemand() {
  // The letter comes before the suit, so it has the firm's head and mentions no suit number. The
  // refund demanded is 310,000,000 paid less 125,000,000 of work, or 185,000,000, the same excess
  // that the claim later lists as special damage (a). The fourteen days run from receipt, and the
  // writ is dated 46 days after the letter.
  return right(h("<b>{}</b><br>{}<br>15 January 2026", FIRM, FIRM_ADDRESS)) +
         h("<p>The Managing Director<br>Coastline Builders Limited<br>7 Kudirat Abiola Way<br>"
           "Oregun, Ikeja<br>Lagos State</p>") +
         plain("Dear Sir,") +
         h("<p><b>RE: DEMAND FOR REFUND – CONSTRUCTION OF 24 FLATS AT PLOT 22, ODUDUWA CRESCENT, "
           "GRA, IKEJA</b></p>") +
         plain(
             "We are Solicitors to Greenfield Properties Limited (\"our client\"), on whose "
             "instructions we write to you.") +
         plain(
             "Our client instructs us that by a Construction Agreement dated 6th June, 2024 you "
             "undertook to construct a block of twenty-four (24) residential flats at Plot 22, "
             "Oduduwa Crescent, GRA, Ikeja. Having been paid the total sum of ₦310,000,000.00 "
             "under the Agreement, you withdrew from the site on or about 19 May 2025, when the "
             "works executed were valued at no more than ₦125,000,000.00.") +
         plain(
             "TAKE NOTICE that unless, within fourteen (14) days of your receipt of this letter, "
             "you return to site and complete the works in accordance with the Agreement, or "
             "refund to our client the sum of ₦185,000,000.00 (One Hundred and Eighty-Five "
             "Million Naira), being the payments made to you in excess of the value of the works "
             "executed, we have our client's firm instructions to commence legal proceedings "
             "against you for its recovery, together with damages, interest and costs, without "
             "further notice to you.") +
         plain("Yours faithfully,") +
         h("<p>{}<br><b>A. O. Kestrel</b><br>For: {}</p>", SIGNATURE_RULE, FIRM);
}

Html statementOfDefence() {
  // The paragraph numbers answered here are those of the statement of claim: 1 to 3 are the
  // parties and the agreement, and 8 is the slowing of work and the withdrawal. The works are put
  // above 240,000,000 here against 125,000,000 in the claim; that conflict is the dispute itself,
  // so the two figures are not to be brought into line. The signature block is written out because
  // claimantCounsel signs for the other side.
  return caption("STATEMENT OF DEFENCE") +
         numbered({
             "Save and except as is hereinafter expressly admitted, the Defendant denies each and "
             "every allegation of fact contained in the Statement of Claim as if each were set out "
             "seriatim and specifically traversed.",
             "The Defendant admits paragraphs 1, 2 and 3 of the Statement of Claim.",
             "The Defendant denies paragraph 8 of the Statement of Claim and avers that the pace "
             "of work slowed only because the Claimant failed to pay the third stage payment, "
             "which fell due on 1st March, 2025.",
             "The Defendant further avers that the value of the works executed as at the time the "
             "works were suspended exceeded ₦240,000,000.00 (Two Hundred and Forty Million "
             "Naira), and puts the Claimant to the strictest proof of the valuation it pleads.",
             "WHEREOF the Defendant avers that the Claimant's claim is speculative and lacking in "
             "merit, and ought to be dismissed with substantial costs.",
         }) +
         plain("Dated this 10th day of April, 2026.") +
         right(h("{}<br><b>Babatunde K. Olaniyan, Esq.</b><br>Counsel to the Defendant",
                 SIGNATURE_RULE));
}

}  // namespace

// Runs every builder afresh on each call, so two calls give the same text under separate ids.
std::vector<CaseDocument> sampleDocs() {
  struct D {
    const char* name;
    const char* type;
    const char* section;
    const char* date;
    // A pointer to a builder, so the table can name each one without running it; the call is made
    // in the loop below.
    Html (*content)();
  };
  // The order here is the order of the returned list, which follows neither section nor date: the
  // defence, in section A, comes last. Dates are year-month-day text and have to match the date
  // printed in the document; for the schedule it is the date of the last payment.
  const D docs[] = {
      {"Writ of Summons.docx", "Writ of summons", "A", "2026-03-02", writOfSummons},
      {"Statement of Claim.docx", "Statement of claim", "A", "2026-03-02", statementOfClaim},
      {"List of Documents.docx", "List of documents", "A", "2026-03-02", listOfDocuments},
      {"Witness Statement - Managing Director.docx", "Witness statement on oath", "B", "2026-03-02",
       witnessStatement},
      {"Schedule of Payments.xlsx", "Exhibit / document", "C", "2025-01-31", scheduleOfPayments},
      {"Letter of Demand.pdf", "Pre-action / demand letter", "D", "2026-01-15", letterOfDemand},
      {"Statement of Defence.pdf", "Statement of defence", "A", "2026-04-10", statementOfDefence},
  };
  std::vector<CaseDocument> out;
  for (auto& d : docs) {
    CaseDocument doc;
    doc.id = uid();
    doc.name = d.name;
    // The kind is the same for every row, even where the name ends in .docx, .xlsx or .pdf,
    // because the content is the HTML made below and not a file in that format.
    doc.kind = "html";
    doc.type = d.type;
    doc.section = d.section;
    doc.date = d.date;
    doc.include = true;
    doc.added = nowMs();
    // Calls the builder and takes the text out of the Html it returns. That value is a temporary,
    // so nothing else uses it afterwards.
    doc.html = d.content().release();
    out.push_back(doc);
  }
  return out;
}

}  // namespace dw
