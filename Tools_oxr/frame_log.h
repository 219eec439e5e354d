#pragma once
// The frame log: every frame sent to the controller and received from it, with its time and
// direction, in hex, and every run event, in oxr-pump.log in the working folder. It is what a
// service technician asks for first when a line misbehaves.
//
// It costs the measuring path next to nothing and can neither block nor fail a run: a line is
// formatted into memory and handed to a writer thread, which alone touches the disk. The log
// is bounded: when a line would take the file past its bound, the file becomes oxr-pump.log.1
// (replacing the older one) and a new one begins, so there are never more than two files.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "platform/clock.h"

namespace oxr {

inline constexpr const char* kFrameLogName = "oxr-pump.log";
inline constexpr std::uint64_t kFrameLogMaxBytes = 1024 * 1024;

class FrameLog {
 public:
  enum class Direction { Sent, Received };

  // Lines go to `path`, each file up to max_bytes (a line longer than that alone in its file).
  explicit FrameLog(std::filesystem::path path, std::uint64_t max_bytes = kFrameLogMaxBytes);
  // Writes what was handed over, then stops the writer.
  ~FrameLog();
  FrameLog(const FrameLog&) = delete;
  FrameLog& operator=(const FrameLog&) = delete;

  // "dd.mm.yyyy hh:mm:ss.mmm TX 41 54 5A 05 0C" (TX sent, RX received), then the note if any.
  void frame(DateTime at, Direction direction, const std::uint8_t* bytes, std::size_t count,
             std::string_view note = {});
  // "dd.mm.yyyy hh:mm:ss.mmm <kind> <text>"; text is UTF-8 and one line (line breaks are
  // written as \n).
  void text(DateTime at, std::string_view kind, std::string_view text);

  // Returns once every line handed over so far has been written, or has failed.
  void flush();

  // True once a line could not be written (the log goes on trying with the next ones).
  bool failed() const { return failed_.load(std::memory_order_relaxed); }
  // The system's reason for the first failure.
  std::string failure() const;
  const std::filesystem::path& path() const { return path_; }
  // The previous file, path + ".1".
  std::filesystem::path older_path() const;

 private:
  void hand_over(std::string_view line);
  void run();
  void write_batch(const std::string& batch);
  bool open_file();
  void close_file();
  void rotate();
  void write_chunk(const char* data, std::size_t size);
  void fail(const std::string& reason);

  const std::filesystem::path path_;
  const std::uint64_t max_bytes_;

  // Shared with the writer.
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::string pending_;
  std::uint64_t dropped_ = 0;  // lines not taken while the writer was far behind
  bool writing_ = false;
  bool stopping_ = false;
  std::string failure_;
  std::atomic<bool> failed_{false};

  // The writer's own.
  std::FILE* file_ = nullptr;
  std::uint64_t size_ = 0;

  std::string line_;  // the caller's scratch line, reused
  std::thread writer_;
};

}  // namespace oxr
