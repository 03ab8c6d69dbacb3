/*
 * Checks base64 both in one call and as a stream. The encoder and decoder take input in pieces and
 * pass their output to a callback; finish closes the stream, so the result counts only after it.
 */
#include "base/base64.h"

#include <gtest/gtest.h>

namespace dw {
namespace {

TEST(Base64, EncodesTheStandardVectorsWholeAndPieceByPiece) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {std::string("\xff\xfe\x00\x7f", 4), "//4Afw=="},
  };
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(base64(bytes), text) << bytes;
    // The same text whatever the pieces it is given in.
    for (size_t step = 1; step <= 4; ++step) {
      std::string out;
      // Pieces of 1, 2 or 4 bytes do not line up with the groups of three that base64 encodes, so
      // the encoder has to carry bytes over between calls.
      Base64Encoder e([&](std::string_view s) { out += s; });
      for (size_t at = 0; at < bytes.size(); at += step) e.add(bytes.substr(at, step));
      e.finish();
      EXPECT_EQ(out, text) << "in pieces of " << step;
      std::string back;
      Base64Decoder d([&](std::string_view s) { back += s; });
      bool ok = true;
      for (size_t at = 0; at < text.size(); at += step) ok = ok && d.add(text.substr(at, step));
      EXPECT_TRUE(ok && d.finish()) << text;
      EXPECT_EQ(back, bytes);
    }
  }
}

TEST(Base64, RefusesWhatIsNotPaddedBase64) {
  // Includes missing padding, text after padding, white space, and the - and _ of the URL
  // alphabet.
  for (const char* text :
       {"Zg", "Zg=", "Z===", "=", "Zm9v=", "Zg==Zg==", "Zm9v!", "Zm 9v", "Zm9v\n", "Zm-_"}) {
    std::string out;
    EXPECT_FALSE(unbase64(text, out)) << text;
  }
}

}  // namespace
}  // namespace dw
