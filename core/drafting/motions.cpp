// Applications: motion on notice, affidavit in support, motion ex parte,
// motion for extension of time. The practice's party is the applicant.
#include "drafting/blocks.h"
#include "drafting/catalogue_builds.h"

namespace dw::drafts {

namespace {

// Designated initialisers must follow the order in which CaptOptions declares its members, and
// members left out keep their defaults.
constexpr CaptOptions kMotion{.motion = true, .moverUs = true};

// The result has no paragraph tags, because its callers place it after a line break inside an open
// paragraph. The number must follow the last prayer before it: 2 in the general motion, 3 in the
// other two.
Html furtherOrders(int number) {
  return h(
      "{}. AND for such further order(s) as this Honourable Court may deem fit to make in the "
      "circumstances.",
      number);
}

Html groundsHeading() {
  return Html::literal("<p><b>GROUNDS FOR THE APPLICATION</b></p>");
}

}  // namespace

// The parts follow the order of the filed paper: caption, opening, prayers, grounds, signature and
// service.
Html mon(const TemplateContext& t) {
  Html html = capt(t, Html::literal("MOTION ON NOTICE"), kMotion) + motionHead(t);
  html += h("<p>1. {}<br>{}</p>", FILL("AN ORDER \xE2\x80\xA6"), furtherOrders(2));
  html += groundsHeading();
  html += h("<p>(a) {}<br>(b) {}</p>", FILL("ground"), FILL("ground"));
  // The role is made from the side acted for, giving "Claimant/Applicant" or
  // "Defendant/Applicant".
  return html + sign(t, t.us + "/Applicant") + serveOn(t);
}

Html ais(const TemplateContext& t) {
  // The caption options are written out because this paper sets noJudge as well as the two that
  // kMotion holds.
  Html html = capt(t, Html::literal("AFFIDAVIT IN SUPPORT OF MOTION ON NOTICE"),
                   {.noJudge = true, .motion = true, .moverUs = true});
  html += deponentIntro();
  // The firm's name is joined into the prompt, so the blank already suggests a litigation
  // secretary of this firm and the drafter can still change the deponent. Paragraph numbers are
  // passed by hand, so an added paragraph moves the later ones.
  html += P(1, h("That I am {}, counsel to the {}/Applicant, and by virtue of my position I am "
                 "conversant with the facts of this case.",
                 FILL("a litigation secretary in the law firm of " + t.S.firm), t.us));
  html += P(2, Html::literal("That I have the consent of the Applicant and of my employers to "
                             "depose to this affidavit."));
  html += P(3, FILL("facts supporting the application, one per paragraph"));
  html += P(4, Html::literal("That it is in the interest of justice to grant this application."));
  html += P(5, Html::literal("That I depose to this affidavit in good faith, believing its "
                             "contents to be true and in accordance with the Oaths Act."));
  // An affidavit is sworn, so it ends with the oath block where the motions end with counsel's
  // signature.
  return html + oath(t);
}

Html exparte(const TemplateContext& t) {
  // The wording below names the Claimant as applicant whatever side the context holds, which
  // agrees with the catalogue entry for "plaintiff". The opening is written out here instead of
  // coming from motionHead, and no service block is added at the end.
  Html html = capt(t, Html::literal("MOTION EX PARTE"), kMotion);
  html +=
      h("<p style=\"text-align:center\"><b>BROUGHT PURSUANT TO {} AND UNDER THE INHERENT "
        "JURISDICTION OF THE HONOURABLE COURT</b></p>",
        FILL("Order and Rule of the High Court of Lagos State (Civil Procedure) Rules"));
  // Only the year is filled in from today's date; the day and month of the hearing stay blank.
  html += h(
      "<p>TAKE NOTICE that this Honourable Court will be moved on the {} day of {}, {}, or so soon "
      "thereafter as counsel may be heard on behalf of the Claimant/Applicant, praying the Court "
      "for:</p>",
      FILL("day"), FILL("month"), t.today.year);
  // The first prayer lasts only until the Motion on Notice is decided, and the second asks for
  // that motion to be heard early, so both presuppose that a motion on notice is filed in the
  // suit.
  html +=
      h("<p>1. AN ORDER of interim injunction restraining the Defendant, whether by itself, its "
        "agents, servants or privies, from {}, pending the hearing and determination of the Motion "
        "on Notice filed in this suit.<br>2. {}.<br>{}</p>",
        FILL("act to be restrained"),
        FILL("AN ORDER for accelerated hearing of the Motion on Notice"), furtherOrders(3));
  html += h("<p><b>GROUNDS OF URGENCY</b></p><p>(a) {}<br>(b) {}</p>",
            FILL("the real urgency and the harm that will occur before the motion on notice can "
                 "be heard"),
            FILL("why notice to the Defendant would defeat the purpose of the order"));
  html += Html::literal(
      "<p><b>UNDERTAKING AS TO DAMAGES:</b> The Claimant/Applicant undertakes to pay damages to "
      "the Defendant/Respondent should it turn out that this order ought not to have been "
      "made.</p>");
  return html + sign(t, "Claimant/Applicant");
}

Html eot(const TemplateContext& t) {
  Html html =
      capt(t, Html::literal("MOTION ON NOTICE FOR EXTENSION OF TIME"), kMotion) + motionHead(t);
  // The arguments fill the braces from left to right, so a change to the wording must keep the two
  // in step. The late process is asked for in each prayer as a separate blank, and again in the
  // grounds, and the entries need to agree.
  html += h(
      "<p>1. AN ORDER extending the time within which the {}/Applicant may file its {} by {} days "
      "from the date of this order.<br>2. AN ORDER deeming the {} already filed and served as "
      "properly filed and served, the appropriate filing and default fees having been paid.<br>"
      "{}</p>",
      t.us, FILL("statement of defence / reply / process"), FILL("number"), FILL("process"),
      furtherOrders(3));
  html += groundsHeading();
  // Both sides are named from the context: for a Defendant, ground (c) says that the Defendant has
  // a good defence and that the Claimant will suffer no prejudice.
  html +=
      h("<p>(a) The time allowed by the Rules to file the {} has expired.<br>(b) The delay was "
        "caused by {} and was not deliberate.<br>(c) The {} has a {} and the {} will suffer no "
        "prejudice that cannot be compensated by costs.</p>",
        FILL("process"), FILL("reason"), t.us, FILL("good defence / arguable case"), t.them);
  // This is a reminder to the drafter, placed in the body as a blank, and not wording meant for
  // the Court.
  html +=
      h("<p>{}</p>", FILL("Check the Rules for any default fee payable for each day of default."));
  return html + sign(t, t.us + "/Applicant") + serveOn(t);
}

}  // namespace dw::drafts
