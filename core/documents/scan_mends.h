// What OCR does to the fields the reading rules read, undone for text
// recognised on a scan and only there: specks and stray marks at line ends,
// letters read for digits inside a suit number, digits read for letters
// inside a party's name, a "v." between parties broken into something else.
#pragma once

#include <string>
#include <string_view>

namespace dw {

// `mendScanLines`: each line without a lone mark (a character that is no
// letter or digit, standing apart) at its end: "DIVISION |" → "DIVISION".
std::string mendScanLines(std::string_view text);

// `mendSuitDigits`: a suit number's parts after the first that are mostly
// digits get their look-alike letters back as digits: O and o as 0, I, l (L
// once put in capitals) and | as 1, S and s as 5 ("LD/274l/GCM/2O26" → "LD/2741/GCM/2026"). Letter
// parts ("GCM") and the court's prefix stay as they are.
std::string mendSuitDigits(std::string_view suit);

// `mendVersus`: a party separator read as "v,", "v:", "v ;", "y." or "V ."
// between words made "v." again.
std::string mendVersus(std::string_view name);

// `mendNameLetters`: in a name, a lone 0, 1 or 5 inside or at the end of a
// word of at least three letters is the letter it looks like (O, I, S), in
// the case of the letters about it ("Babatunde Adeyem1" → "Babatunde
// Adeyemi"). A caption's names are in capitals, where I, not l, looks like
// a 1. Numbers, and words that begin with one ("7Up"), stay as they are.
std::string mendNameLetters(std::string_view name);

}  // namespace dw
