/*
 * Feeds small XML texts to XmlStream in pieces of a chosen size and compares what its handler
 * heard with one expected string. Recorder turns the callbacks into a log, and read() drives
 * feed() over the pieces and then finish(), giving back that log or the failure's message. One
 * test repeats an awkward text at four piece sizes, the other expects a plain message for broken
 * or excessive XML.
 */
#include "formats/xml_stream.h"

#include <gtest/gtest.h>

namespace dw {
namespace {

// Writes down what the stream reports: "<name>", "</name>", "[text]" and,
// for each start, the value of its attribute "r".
class Recorder : public XmlHandler {
 public:
  std::string log;
  Status start(const XmlTag& tag) override {
    log +=
        "<" + std::string(tag.name()) + (tag.attr("r").empty() ? "" : " r=" + tag.attr("r")) + ">";
    return Status::ok();
  }
  Status end(std::string_view name) override {
    log += "</" + std::string(name) + ">";
    return Status::ok();
  }
  void text(std::string_view text) override { log += "[" + std::string(text) + "]"; }
};

// The log of `xml` fed in pieces of `piece` bytes, or the failure.
std::string read(std::string_view xml, size_t piece) {
  Recorder recorder;
  XmlStream stream("s.xlsx", recorder);
  // Empty input never enters this loop, so its failure can come from finish() alone, as can that
  // of an element still open at the end.
  for (size_t at = 0; at < xml.size(); at += piece)
    if (auto s = stream.feed(xml.substr(at, piece)); !s) return s.message();
  if (auto s = stream.finish(); !s) return s.message();
  return recorder.log;
}

TEST(XmlStream, ReportsTheSameWhereverThePiecesBreak) {
  std::string xml =
      "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<!-- a comment > with a bracket -->"
      "<x:sst xmlns:x=\"urn:x\"><x:si r = 'A&amp;1'><x:t>a &lt;b&gt; &#233;&#x1F600; &bogus; "
      "&amp</x:t><x:t><![CDATA[<raw> & ]]></x:t><x:t>two\r\nlines\rend</x:t></x:si>"
      "<x:c r=\"1>2\"/><?pi inside?></x:sst>\n";
  // Prefixes are dropped, and the self-closed c gives both a start and an end. An unknown entity
  // and an "&amp" without its semicolon stay as typed. Text must arrive in one call per run: a
  // split at a piece's edge would show here as "][".
  std::string want =
      "<sst><si r=A&1><t>[a <b> \u00e9\U0001F600 &bogus; &amp]</t><t>[<raw> & ]</t>"
      "<t>[two\nlines\nend]</t></si><c r=1>2></c></sst>";
  for (size_t piece : {xml.size(), size_t{1}, size_t{2}, size_t{7}})
    EXPECT_EQ(read(xml, piece), want) << piece;
}

TEST(XmlStream, RefusesWhatIsNotWholeXml) {
  struct Row {
    std::string xml;
    const char* message;
  };
  std::string deep;
  // One level past the limit of 256, and balanced, so that depth is the sole reason to refuse it.
  for (int i = 0; i < 257; ++i) deep += "<a>";
  for (int i = 0; i < 257; ++i) deep += "</a>";
  for (const auto& row : {
           Row{"<a><b></a>", "s.xlsx could not be read: it is damaged."},
           Row{"<a>", "s.xlsx could not be read: it is damaged."},
           Row{"<a></a><b/>", "s.xlsx could not be read: it is damaged."},
           Row{"text<a/>", "s.xlsx could not be read: it is damaged."},
           Row{"<!DOCTYPE a [<!ENTITY e \"x\">]><a/>", "s.xlsx could not be read: it is damaged."},
           Row{"<a><!-- open", "s.xlsx could not be read: it is damaged."},
           Row{"<a b=\"unclosed></a>", "s.xlsx could not be read: it is damaged."},
           Row{"", "s.xlsx could not be read: it is damaged."},
           Row{deep, "s.xlsx could not be read: it nests more than 256 levels deep."},
           Row{"<a>" + std::string(kMaxXmlToken + 8192, 'x') + "</a>",
               "s.xlsx could not be read: it is damaged."},
       }) {
    EXPECT_EQ(read(row.xml, 4096).substr(0, 100), row.message) << row.xml.substr(0, 40);
  }
}

}  // namespace
}  // namespace dw
