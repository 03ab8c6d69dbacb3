#include "app/download_headers.h"

#include <gtest/gtest.h>

namespace dw {
namespace {

TEST(DownloadHeaders, TheTypeFollowsTheExtension) {
  struct Row {
    const char* name;
    const char* type;
  };
  for (const auto& row : {
           Row{"Motion on notice.doc", "application/msword"},
           Row{"LETTER.DOC", "application/msword"},
           Row{"court-diary.ics", "text/calendar; charset=utf-8"},
           Row{"Trial Bundle - LD/1/2026.pdf", "application/pdf"},
           Row{"dockwell-backup-2026-12-16.dwbackup", "application/octet-stream"},
           Row{".doc", "application/octet-stream"},  // an extension with no name
           Row{"notes.docx", "application/octet-stream"},
       })
    EXPECT_EQ(downloadType(row.name), row.type) << row.name;
}

TEST(DownloadHeaders, TheNameIsGivenInUtf8AndPlainAscii) {
  EXPECT_EQ(attachment("Motion on notice.doc"),
            "attachment; filename=\"Motion on notice.doc\"; "
            "filename*=UTF-8''Motion%20on%20notice.doc");
  // Quotes, backslashes, line breaks and letters beyond ASCII never end
  // the header or the name early.
  EXPECT_EQ(attachment("\xE1\xBB\x8Cl\xC3\xA1 \"v\"\\\r\n.doc"),
            "attachment; filename=\"___l__ _v____.doc\"; "
            "filename*=UTF-8''%E1%BB%8Cl%C3%A1%20%22v%22%5C%0D%0A.doc");
}

}  // namespace
}  // namespace dw
