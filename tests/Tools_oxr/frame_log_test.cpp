// The frame log: its lines, its bound of two files that rotate, and a log that cannot be
// written, which fails no caller.
#include "Tools_oxr/frame_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tools_oxr/date_time.h"
#include "platform/utf8_path.h"
#include "tests/support/temp_dir.h"

namespace oxr::test {
namespace {

namespace fs = std::filesystem;

// DateTime counts days, so 10/24 adds ten hours and 0.25/86400 adds a quarter second to the day in
// kToday.
constexpr DateTime kAt = 46365.0 + 10.0 / 24.0 + 0.25 / 86400.0;  // 09.12.2026 10:00:00.250

std::vector<std::string> lines_of(const std::string& bytes) {
  std::vector<std::string> out;
  std::size_t start = 0;
  // Cuts at each CRLF; the text after the last CRLF is left unread.
  for (std::size_t pos; (pos = bytes.find("\r\n", start)) != std::string::npos; start = pos + 2)
    out.push_back(bytes.substr(start, pos - start));
  // A line without its CRLF leaves start short of the size, so a split line fails here.
  EXPECT_EQ(start, bytes.size()) << "whole lines only";
  return out;
}

std::vector<std::string> files_in(const fs::path& folder) {
  std::vector<std::string> out;
  for (const auto& entry : fs::directory_iterator(folder))
    out.push_back(entry.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

TEST(FrameLog, WritesFramesInHexWithTimeAndDirectionAndEventsAsOneLine) {
  TempDir dir;
  const std::uint8_t connect[] = {0x41, 0x54, 0x5A, 0x05, 0x0C};
  const std::uint8_t junk[] = {0x00, 0xFF};
  {
    FrameLog log(dir.path() / kFrameLogName);
    log.frame(kAt, FrameLog::Direction::Sent, connect, sizeof connect);
    // One second later, so the second line reads 10:00:01.250; the note follows the hex after two
    // spaces.
    log.frame(kAt + 1.0 / 86400, FrameLog::Direction::Received, junk, sizeof junk, "skipped");
    log.text(kAt, "EVENT", "ended reason=\"Zeile 1\nZeile 2 läuft\"");
  }  // the writer finishes what it was handed
  // The newline inside the event is written as backslash-n so that the event stays on one line,
  // and the ä is written as the single byte 0xE4.
  EXPECT_EQ(read_bytes(dir.path() / kFrameLogName),
            "09.12.2026 10:00:00.250 TX 41 54 5A 05 0C\r\n"
            "09.12.2026 10:00:01.250 RX 00 FF  skipped\r\n"
            "09.12.2026 10:00:00.250 EVENT ended reason=\"Zeile 1\\nZeile 2 l\xE4uft\"\r\n");
}

// The real bound, passed twice over: a service technician's log never takes more than two
// files of 1 MiB, and what is kept is the newest, without a gap.
TEST(FrameLog, RotatesAtItsBoundAndNeverGrowsPastTwoFiles) {
  TempDir dir;
  const fs::path path = dir.path() / kFrameLogName;
  const int count = 60'000;  // about 3.3 MiB of lines
  {
    FrameLog log(path);
    std::uint8_t frame[14] = {0x41, 0x54, 0x4D, 14};
    for (int i = 0; i < count; ++i) {
      // Bytes 11 and 12 carry the line number, so no two frames are the same.
      frame[11] = static_cast<std::uint8_t>(i & 0xFF);
      frame[12] = static_cast<std::uint8_t>(i >> 8);
      // The number also goes in as the note, so every line ends in two spaces and its number,
      // which the check at the end reads.
      log.frame(kAt, FrameLog::Direction::Received, frame, sizeof frame, std::to_string(i));
      // Every 5000 lines the log is flushed, and at no point may more than two files exist.
      if (i % 5000 == 0) {
        log.flush();
        EXPECT_LE(files_in(dir.path()).size(), 2u);
      }
    }
    log.flush();
    EXPECT_FALSE(log.failed());
  }
  EXPECT_EQ(files_in(dir.path()), (std::vector<std::string>{"oxr-pump.log", "oxr-pump.log.1"}));
  EXPECT_LE(fs::file_size(path), kFrameLogMaxBytes);
  EXPECT_LE(fs::file_size(dir.path() / "oxr-pump.log.1"), kFrameLogMaxBytes);
  // The older file was full: it rotated only when the next line would not fit.
  EXPECT_GT(fs::file_size(dir.path() / "oxr-pump.log.1"), kFrameLogMaxBytes - 100);

  std::vector<std::string> kept = lines_of(read_bytes(dir.path() / "oxr-pump.log.1"));
  for (std::string& line : lines_of(read_bytes(path))) kept.push_back(line);
  ASSERT_FALSE(kept.empty());
  // Rotation drops the oldest lines, so what is kept must be the unbroken tail ending at count -
  // 1; if 35,000 lines are kept, first is 25,000.
  const int first = count - static_cast<int>(kept.size());
  for (std::size_t i = 0; i < kept.size(); ++i) {
    const std::string tail = "  " + std::to_string(first + static_cast<int>(i));
    ASSERT_EQ(kept[i].substr(kept[i].size() - tail.size()), tail) << "no line lost or split";
  }
}

TEST(FrameLog, AppendsToTheLogItFindsAndRotatesOneFoundPastTheBound) {
  TempDir dir;
  const fs::path path = dir.path() / kFrameLogName;
  write_bytes(path, "earlier\r\n");
  const std::uint8_t byte[] = {0x41};
  {
    // With 64 as the bound: the 9 bytes already there plus the 31-byte new line make 40, so the
    // line is appended.
    FrameLog log(path, 64);
    log.frame(kAt, FrameLog::Direction::Sent, byte, 1);
  }
  EXPECT_EQ(read_bytes(path), "earlier\r\n09.12.2026 10:00:00.250 TX 41\r\n");

  // The 102 bytes found already exceed the bound, so the old content moves to .1 before the new
  // line is written.
  write_bytes(path, std::string(100, 'x') + "\r\n");
  {
    FrameLog log(path, 64);
    log.frame(kAt, FrameLog::Direction::Sent, byte, 1);
  }
  EXPECT_EQ(read_bytes(path), "09.12.2026 10:00:00.250 TX 41\r\n");
  EXPECT_EQ(read_bytes(dir.path() / "oxr-pump.log.1"), std::string(100, 'x') + "\r\n");
}

TEST(FrameLog, AWorkingFolderNamedWithUmlautsTakesTheLog) {
  TempDir dir;
  // The folder name is built from UTF-8, so the ü is kept in the path on each platform.
  const fs::path folder = dir.path() / path_from_utf8("Messdaten Müller");
  fs::create_directories(folder);
  const std::uint8_t byte[] = {0x41};
  {
    FrameLog log(folder / kFrameLogName);
    log.frame(kAt, FrameLog::Direction::Sent, byte, 1);
    log.flush();
    EXPECT_FALSE(log.failed()) << log.failure();
  }
  EXPECT_EQ(read_bytes(folder / kFrameLogName), "09.12.2026 10:00:00.250 TX 41\r\n");
}

TEST(FrameLog, ALogThatCannotBeWrittenSaysSoAndTakesLinesWithoutHarm) {
  TempDir dir;
  // The folder does not exist, so the log fails at construction, before any line is written.
  FrameLog log(dir.path() / "missing folder" / kFrameLogName);
  EXPECT_TRUE(log.failed()) << "known before the first line";
  EXPECT_FALSE(log.failure().empty());
  const std::uint8_t byte[] = {0x41};
  // These lines are accepted and dropped without an error reaching the caller.
  for (int i = 0; i < 1000; ++i) log.frame(kAt, FrameLog::Direction::Sent, byte, 1);
  log.flush();
  // The log never creates the missing folder.
  EXPECT_FALSE(fs::exists(dir.path() / "missing folder"));
}

}  // namespace
}  // namespace oxr::test
