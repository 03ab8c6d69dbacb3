// Letters folded to their plain Latin base letters, so names compare alike
// with or without tone marks and diacritics: "Adébáyọ̀" reads "Adebayo",
// "Ọ̀ṣun" "Osun", "Ɓaba" "Baba".
#pragma once

#include <string>
#include <string_view>

namespace dw {

// ASCII text comes back unchanged (and fast); other text is decomposed, its
// combining marks removed, and every Latin letter written in ASCII (ICU's
// "Latin-ASCII"). Letters of other scripts are kept.
std::string foldLetters(std::string_view text);

}  // namespace dw
