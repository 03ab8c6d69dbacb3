/*
 * Builds iCalendar text for court dates, and picks the cases and the file name for it. icsFor
 * gathers the lines first and joins them at the end; names, places and descriptions pass through
 * icsEsc, while ids and dates go in without it. It does not test the court dates itself, so
 * callers pass cases that have one, such as those upcomingCourtDates selects.
 */
#include "tools/calendar_file.h"

#include "base/clock.h"
#include "base/dates.h"

namespace dw {

std::string icsEsc(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char ch = text[i];
    switch (ch) {
      case '\\':
        out += "\\\\";
        break;
      case ';':
        out += "\\;";
        break;
      case ',':
        out += "\\,";
        break;
      case '\r':
        // Skips the LF of a CR LF pair, so that the pair gives one break and not two.
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        out += "\\n";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        out += ch;
    }
  }
  return out;
}

namespace {

std::string compact(std::string_view isoDate) {
  std::string out;
  for (char ch : isoDate)
    if (ch != '-') out += ch;
  return out;
}

}  // namespace

std::string icsFor(const std::vector<const Case*>& cases, int64_t stampMs) {
  std::vector<std::string> lines = {"BEGIN:VCALENDAR", "VERSION:2.0",
                                    "PRODID:-//Tessavant//Dockwell//EN", "CALSCALE:GREGORIAN",
                                    "METHOD:PUBLISH"};
  std::string stamp = formatMoment(stampMs, "%Y%m%dT%H%M%SZ", Zone::utc);
  for (const Case* c : cases) {
    std::string day = compact(c->next);
    std::string location =
        c->court.empty() ? "High Court of Lagos State" : c->court + ", High Court of Lagos State";
    // The breaks are real newlines here and icsEsc escapes them once, further down; escaping them
    // here too would double the backslash.
    std::string description =
        "Suit No " + (c->suit.empty() ? std::string("pending") : c->suit) + "\nOur ref " + c->ref;
    if (!c->judge.empty()) description += "\nBefore " + c->judge;
    // DTEND is the day after because an iCalendar end date is exclusive, so the event covers just
    // the court day. The UID joins case id and day, so exporting the same date again gives the
    // same UID.
    lines.insert(lines.end(), {
                                  "BEGIN:VEVENT",
                                  "UID:" + c->id + "-" + day + "@dockwell",
                                  "DTSTAMP:" + stamp,
                                  "DTSTART;VALUE=DATE:" + day,
                                  "DTEND;VALUE=DATE:" + compact(addDays(c->next, 1)),
                                  "SUMMARY:" + icsEsc("Court: " + c->name),
                                  "LOCATION:" + icsEsc(location),
                                  "DESCRIPTION:" + icsEsc(description),
                                  "BEGIN:VALARM",
                                  "TRIGGER:-P1D",
                                  "ACTION:DISPLAY",
                                  "DESCRIPTION:" + icsEsc("Court tomorrow: " + c->name),
                                  "END:VALARM",
                                  "END:VEVENT",
                              });
  }
  lines.push_back("END:VCALENDAR");
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) out += "\r\n";
    out += lines[i];
  }
  return out;
}

std::vector<const Case*> upcomingCourtDates(const std::vector<const Case*>& cases) {
  std::vector<const Case*> out;
  for (const Case* c : cases) {
    auto days = daysTo(c->next);
    // A date that yields no day count is left out; 0 is today.
    if (days && *days >= 0) out.push_back(c);
  }
  return out;
}

std::string courtDateFileName(const Case& c) {
  const std::string& key = c.suit.empty() ? c.ref : c.suit;
  std::string slug;
  // A suit "LD/45 (A)" gives LD-45-A-: the space and the bracket share one dash, and a dash at the
  // end is kept. The bytes of a letter outside ASCII form a run as well.
  bool inRun = false;
  for (unsigned char ch : key) {
    bool plain = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
    if (plain) {
      slug += static_cast<char>(ch);
      inRun = false;
    } else if (!inRun) {
      slug += '-';
      inRun = true;
    }
  }
  return "court-date-" + slug + ".ics";
}

}  // namespace dw
