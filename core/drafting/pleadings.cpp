// The pleadings and notices: pre-action compliance, writ, statement of
// claim, appearance, defence, preliminary objection, reply, change of
// counsel.
#include "base/text_case.h"
#include "drafting/blocks.h"
#include "drafting/catalogue_builds.h"

namespace dw::drafts {

// The Claimant makes this statement, so the role in the text and signature is fixed and does not
// follow the side acted for.
Html preaction(const TemplateContext& t) {
  Html html = capt(t, Html::literal("PRE-ACTION PROTOCOL: STATEMENT OF COMPLIANCE"), kNoJudge);
  html +=
      h("<p>I, {}, state that before commencing this action the Claimant took the following "
        "steps:</p>",
        FILL("name of counsel or the Claimant"));
  // The three steps are a notice, the answer to it and an attempt to settle. Paragraph 4 draws its
  // "therefore" from them, so it has to stay last.
  html += P(1, h("By a letter dated {}, the Claimant gave the Defendant written notice of the "
                 "claim, setting out its basis and the relief sought. A copy is attached.",
                 FILL("date")));
  html +=
      P(2, h("The Defendant {}.", FILL("did not respond / responded by letter dated \xE2\x80\xA6"
                                       ", a copy of which is attached")));
  html += P(3, h("The parties {}.",
                 FILL("attempted settlement by negotiation / mediation / other ADR on \xE2\x80\xA6 "
                      ", which failed because \xE2\x80\xA6")));
  html += P(4, Html::literal("The Claimant has therefore commenced this action."));
  return html + sign(t, "Claimant");
}

// The Registrar issues the writ, so it has a signature line for the Registrar and neither
// counsel's signature block nor a service block.
Html writ(const TemplateContext& t) {
  Html html = capt(t, Html::literal("WRIT OF SUMMONS"), kNoJudge);
  // The parties are taken by their role in the suit (df, cl) and not as ours and theirs, so the
  // writ is addressed to the Defendant whichever side the practice acts for.
  html += h("<p>TO: {}, of {}.</p>", UP(t.df, "DEFENDANT'S NAME"), FILL("defendant's address"));
  // The time for appearance is a blank with a suggested figure, which the drafter can change. The
  // Claimant's name fills the second brace, after the period.
  html += h(
      "<p>You are hereby commanded that within {} days after the service of this writ on you, "
      "inclusive of the day of such service, you do cause an appearance to be entered for you in "
      "an action at the suit of {}; and take notice that in default of your so doing the Claimant "
      "may proceed therein, and judgment may be given in your absence.</p>",
      FILL("forty-two (42)"), UP(t.cl, "CLAIMANT'S NAME"));
  // The date is the day the template is opened, taken from the context.
  html += h("<p>{}</p><p style=\"text-align:right\">{}<br>REGISTRAR</p>", datedLine(t.today),
            signatureRule());
  // The claim is not repeated here. The writ relies on the Statement of Claim being filed with it,
  // so the two belong together.
  html += Html::literal(
      "<p><b>Endorsement of claim:</b> The Claimant's claim against the Defendant is as set out in "
      "the Statement of Claim filed with this writ.</p>");
  // Counsel is the first fee earner in the firm settings and may be empty, so it goes in with a
  // prompt; the firm and its address are placed directly.
  html +=
      h("<p>This writ was issued by {} of {}, {}, counsel to the Claimant, whose address for "
        "service is the same.</p>",
        V(t.counsel, "counsel's name"), t.S.firm, t.S.address);
  html += h(
      "<p><b>Note:</b> This writ is to be served within {} calendar months from the date of issue "
      "or, if renewed, within the period of renewal.</p>",
      FILL("six (6)"));
  return html;
}

// The pleading runs from the parties through the facts, documents, breach and loss to the demand,
// and then to the reliefs.
Html soc(const TemplateContext& t) {
  Html html = capt(t, Html::literal("STATEMENT OF CLAIM"), kNoJudge);
  html += P(1, h("The Claimant is {}.",
                 FILL("describe the Claimant: legal status, business and address")));
  html += P(2, h("The Defendant is {}.",
                 FILL("describe the Defendant: legal status, business and address")));
  // This one blank stands for as many paragraphs as the facts need. The numbers below are fixed
  // arguments, so each fact given its own paragraph moves paragraphs 4 to 7 down by one.
  html += P(3, FILL("material facts, one per paragraph, in date order"));
  html += P(4, h("The Claimant shall at the trial rely on {}.",
                 FILL("the agreement dated \xE2\x80\xA6 and other documents listed")));
  html += P(5, FILL("the breach or wrongful act, with particulars"));
  // The particulars are lettered inside a single numbered paragraph, so adding an item does not
  // disturb the paragraph numbers.
  html += P(6, h("PARTICULARS OF {}: (a) {}; (b) {}.", FILL("SPECIAL DAMAGES / LOSS"),
                 FILL("item: \xE2\x82\xA6\xE2\x80\xA6"), FILL("item: \xE2\x82\xA6\xE2\x80\xA6")));
  html += P(7, h("By a letter dated {}, the Claimant demanded {}, but the Defendant failed to "
                 "comply.",
                 FILL("date"), FILL("\xE2\x80\xA6")));
  // The claim for relief stands outside the numbered paragraphs and letters its own items.
  html +=
      Html::literal("<p><b>WHEREOF</b> the Claimant claims against the Defendant as follows:</p>");
  // Reliefs (a) to (d) are blanks, while costs are fixed wording at (e). If a relief is dropped,
  // the letters after it have to be moved up by hand.
  html += h("<p>(a) {};<br>(b) {};<br>(c) {};<br>(d) {};<br>(e) The costs of this action.</p>",
            FILL("A declaration that \xE2\x80\xA6"),
            FILL("The sum of \xE2\x82\xA6\xE2\x80\xA6 as special damages"),
            FILL("\xE2\x82\xA6\xE2\x80\xA6 as general damages"),
            FILL("Interest at \xE2\x80\xA6% per annum from \xE2\x80\xA6 until judgment, and "
                 "thereafter at \xE2\x80\xA6% until the judgment sum is paid"));
  return html + sign(t, "Claimant") + serveOn(t);
}

Html moa(const TemplateContext& t) {
  Html html = capt(t, Html::literal("MEMORANDUM OF APPEARANCE"), kNoJudge);
  // The appearance is entered in the Defendant's name as it stands in the case name, not in the
  // name of the recorded client, which may differ.
  html += h("<p>Please enter an appearance for {}, the Defendant in this suit.</p>",
            UP(t.df, "DEFENDANT'S NAME"));
  // The reservation is one blank in a paragraph of its own, so it can be deleted whole without
  // touching the sentences around it. Left in, it makes the appearance conditional.
  html += h("<p>{}</p>",
            FILL("Delete if not needed: This appearance is conditional and without prejudice to "
                 "the Defendant's objection to the jurisdiction of the Court / the service of the "
                 "originating process."));
  html += h("<p>The Defendant's address for service is care of its counsel, {} of {}, {}.</p>",
            V(t.counsel, "counsel's name"), t.S.firm, t.S.address);
  return html + sign(t, "Defendant") + serveOn(t);
}

Html sod(const TemplateContext& t) {
  // The title is built with h and not as a literal because it holds a blank: "AND COUNTERCLAIM"
  // stays only if there is one.
  Html html = capt(t, h("STATEMENT OF DEFENCE {}", FILL("AND COUNTERCLAIM")), kNoJudge);
  // The general denial comes first and excepts what is expressly admitted, so the admissions in
  // paragraph 2 are read as exceptions to it.
  html += P(1, Html::literal(
                   "Save and except as is hereinafter expressly admitted, the Defendant denies "
                   "each and every allegation of fact contained in the Statement of Claim as if "
                   "each were set out and traversed seriatim."));
  html += P(2, h("The Defendant admits paragraphs {} of the Statement of Claim.", FILL("numbers")));
  html += P(3, h("The Defendant denies paragraphs {} of the Statement of Claim and puts the "
                 "Claimant to the strictest proof thereof.",
                 FILL("numbers")));
  // Bare denials end with paragraph 3; from here the Defendant puts forward its own account,
  // followed by the defences that would answer the claim even if the facts were proved.
  html += P(4, h("In answer to paragraph {}, the Defendant states that {}.", FILL("number"),
                 FILL("the Defendant's version of the facts")));
  html += P(5, FILL("affirmative defences, e.g. the action is statute-barred under \xE2\x80\xA6; "
                    "estoppel; laches; set-off"));
  html += P(6, h("The Defendant shall at the trial rely on {}.", FILL("documents")));
  html += P(7, Html::literal(
                   "WHEREOF the Defendant states that the Claimant's claim is speculative and "
                   "lacking in merit, and urges the Court to dismiss it with substantial costs."));
  // The counterclaim carries on the numbering at 8, so removing it leaves the defence whole at 1
  // to 7. Without a counterclaim, this heading, paragraphs 8 and 9, the closing claim and the
  // words in the title all have to go.
  html += h("<p><b>COUNTERCLAIM</b> {}</p>", FILL("delete if none"));
  // Running one series of numbers through both parts lets this paragraph refer to earlier ones
  // simply as "above".
  html += P(8, h("The Defendant/Counter-claimant repeats paragraphs {} above.", FILL("numbers")));
  html += P(9, FILL("facts supporting the counterclaim"));
  html +=
      h("<p><b>WHEREOF</b> the Defendant counterclaims against the Claimant: (a) {}; (b) the costs "
        "of this action.</p>",
        FILL("relief"));
  return html + sign(t, "Defendant") + serveOn(t);
}

Html npo(const TemplateContext& t) {
  // The options are the same as for the affidavit in support: the party objecting is treated as
  // the mover, and the judge is left off.
  Html html = capt(t, Html::literal("NOTICE OF PRELIMINARY OBJECTION"),
                   {.noJudge = true, .motion = true, .moverUs = true});
  // Either side may object: the applicant is the party the practice acts for.
  html +=
      h("<p>TAKE NOTICE that the {}/Applicant shall at the hearing of this suit, or so soon "
        "thereafter as counsel may be heard, raise a preliminary objection to the competence of "
        "this suit and pray the Court for:</p>",
        t.us);
  html +=
      h("<p>1. AN ORDER {} this suit for want of jurisdiction.<br>2. AND for such further order(s) "
        "as this Honourable Court may deem fit to make in the circumstances.</p>",
        FILL("striking out / dismissing"));
  // The other side's role is worked into the second prompt, so when acting for the Defendant it
  // reads "e.g. the Claimant lacks locus standi".
  html += h("<p><b>GROUNDS OF THE OBJECTION</b></p><p>(a) {}<br>(b) {}<br>(c) {}</p>",
            FILL("e.g. the action is statute-barred under \xE2\x80\xA6"),
            FILL("e.g. the " + t.them + " lacks locus standi"),
            FILL("e.g. the originating process was not properly issued or served"));
  html += h("<p>The objection is supported by {} and a written address.</p>",
            FILL("an affidavit of \xE2\x80\xA6 paragraphs"));
  return html + sign(t, t.us + "/Applicant") + serveOn(t);
}

Html reply(const TemplateContext& t) {
  // As in the defence, the title holds a blank because its second half applies only where there is
  // a counterclaim to answer.
  Html html = capt(
      t, h("CLAIMANT'S REPLY TO THE STATEMENT OF DEFENCE {}", FILL("AND DEFENCE TO COUNTERCLAIM")),
      kNoJudge);
  // Admissions are excepted from the joinder of issue, so the Claimant can still rely on what the
  // Defendant has conceded.
  html += P(1, Html::literal("The Claimant joins issue with the Defendant on its Statement of "
                             "Defence, save where it contains admissions."));
  html += P(2, h("In reply to paragraph {} of the Statement of Defence, the Claimant states that "
                 "{}.",
                 FILL("number"), FILL("\xE2\x80\xA6")));
  html += P(3, FILL("answer any new matter raised in the defence, e.g. limitation or set-off"));
  // Paragraphs 4 and 5 belong to this part, and paragraph 5 asks only for the counterclaim to be
  // dismissed. Without a counterclaim the reply ends at paragraph 3.
  html += h("<p><b>DEFENCE TO COUNTERCLAIM</b> {}</p>", FILL("delete if none"));
  html += P(4, h("The Claimant denies paragraphs {} of the counterclaim and puts the Defendant to "
                 "the strictest proof thereof.",
                 FILL("numbers")));
  html += P(5, Html::literal(
                   "WHEREOF the Claimant urges the Court to dismiss the counterclaim with costs."));
  return html + sign(t, "Claimant") + serveOn(t);
}

Html coc(const TemplateContext& t) {
  Html html = capt(t, Html::literal("NOTICE OF CHANGE OF COUNSEL"), kNoJudge);
  // The practice is the incoming counsel, so the new name, firm and address come from the
  // settings. The outgoing counsel is not held in the context and has to be typed in.
  html +=
      h("<p>TAKE NOTICE that the {}, {}, has changed its counsel in this suit from {} to {} of {}, "
        "{}, who will henceforth act for the {}.</p>",
        t.us, V(t.ours, "name"), FILL("previous counsel and firm"), V(t.counsel, "counsel's name"),
        t.S.firm, t.S.address, t.us);
  html += h(
      "<p>All processes and correspondence in this suit should be served on the {} at the address "
      "of its new counsel stated above.</p>",
      t.us);
  // The outgoing counsel is added after the usual service block, so that they are served as well
  // as the other side. The signature is requested without a role, unlike in the other pleadings.
  return html + sign(t) + serveOn(t) +
         h("<p>AND ON: {}</p>", FILL("previous counsel's name and address"));
}

}  // namespace dw::drafts
