#include "Tools_oxr/frame_log.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "Tools_oxr/cp1252.h"
#include "Tools_oxr/date_time.h"

namespace oxr {

namespace {

// Windows' fopen reads the name in the ANSI code page: a working folder named with an umlaut
// would refuse the log there. Its wide twin takes the path as it is.
std::FILE* open_log(const std::filesystem::path& path, bool append) {
#ifdef _WIN32
  return ::_wfopen(path.c_str(), append ? L"ab" : L"wb");
#else
  return std::fopen(path.c_str(), append ? "ab" : "wb");
#endif
}

// A writer that falls this far behind (a hung network folder) loses lines rather than memory.
constexpr std::size_t kPendingMaxBytes = 1024 * 1024;
constexpr const char* kLineEnd = "\r\n";

// "dd.mm.yyyy hh:mm:ss.mmm " into out.
void append_time(std::string& out, DateTime at) {
  const DateParts p = decode(at);
  char buffer[32];
  const int n = std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d %02d:%02d:%02d.%03d ", p.day,
                              p.month, p.year, p.hours, p.minutes, p.seconds, p.milliseconds);
  if (n > 0) out.append(buffer, static_cast<std::size_t>(n) < sizeof buffer ? n : 0);
}

}  // namespace

FrameLog::FrameLog(std::filesystem::path path, std::uint64_t max_bytes)
    : path_(std::move(path)), max_bytes_(max_bytes) {
  line_.reserve(128);
  // Opened here, so a log that cannot be written is known before the first line.
  open_file();
  writer_ = std::thread([this] { run(); });
}

FrameLog::~FrameLog() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  writer_.join();
  close_file();
}

std::filesystem::path FrameLog::older_path() const {
  std::filesystem::path older = path_;
  older += ".1";
  return older;
}

void FrameLog::frame(DateTime at, Direction direction, const std::uint8_t* bytes, std::size_t count,
                     std::string_view note) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  line_.clear();
  append_time(line_, at);
  line_ += direction == Direction::Sent ? "TX" : "RX";
  for (std::size_t i = 0; i < count; ++i) {
    line_ += ' ';
    line_ += kHex[bytes[i] >> 4];
    line_ += kHex[bytes[i] & 0x0F];
  }
  if (!note.empty()) {
    line_ += "  ";
    line_ += note;
  }
  line_ += kLineEnd;
  hand_over(line_);
}

void FrameLog::text(DateTime at, std::string_view kind, std::string_view text) {
  std::string utf8;
  utf8.reserve(text.size());
  for (char c : text) {
    if (c == '\n')
      utf8 += "\\n";
    else if (c != '\r')
      utf8 += c;
  }
  line_.clear();
  append_time(line_, at);
  line_ += kind;
  line_ += ' ';
  // Text in files is Windows-1252, as in the program's other files.
  line_ += utf8_to_cp1252(keep_cp1252_representable(utf8)).value_or(std::string());
  line_ += kLineEnd;
  hand_over(line_);
}

void FrameLog::hand_over(std::string_view line) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (pending_.size() + line.size() > kPendingMaxBytes) {
      ++dropped_;
      return;
    }
    pending_.append(line);
  }
  wake_.notify_one();
}

void FrameLog::flush() {
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] { return pending_.empty() && dropped_ == 0 && !writing_; });
}

std::string FrameLog::failure() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return failure_;
}

void FrameLog::run() {
  std::string batch;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return !pending_.empty() || dropped_ != 0 || stopping_; });
    if (pending_.empty() && dropped_ == 0) break;  // stopping, and nothing left
    batch.swap(pending_);
    const std::uint64_t dropped = dropped_;
    dropped_ = 0;
    writing_ = true;
    lock.unlock();

    if (dropped != 0)
      batch +=
          "-- " + std::to_string(dropped) + " lines not logged: the disk was too slow" + kLineEnd;
    write_batch(batch);
    batch.clear();

    lock.lock();
    writing_ = false;
    idle_.notify_all();
  }
  idle_.notify_all();
}

void FrameLog::write_batch(const std::string& batch) {
  if (!file_ && !open_file()) return;
  // Whole lines only: a line never straddles the two files.
  std::size_t chunk_start = 0;
  std::size_t pos = 0;
  std::uint64_t chunk_bytes = 0;
  while (pos < batch.size()) {
    std::size_t end = batch.find(kLineEnd, pos);
    end = end == std::string::npos ? batch.size() : end + 2;
    const std::uint64_t line_bytes = end - pos;
    if (size_ + chunk_bytes + line_bytes > max_bytes_ && size_ + chunk_bytes > 0) {
      write_chunk(batch.data() + chunk_start, chunk_bytes);
      rotate();
      if (!file_) return;
      chunk_start = pos;
      chunk_bytes = 0;
    }
    chunk_bytes += line_bytes;
    pos = end;
  }
  write_chunk(batch.data() + chunk_start, chunk_bytes);
  if (file_ && std::fflush(file_) != 0) {
    fail(std::strerror(errno));
    close_file();
  }
}

void FrameLog::write_chunk(const char* data, std::size_t size) {
  if (!file_ || size == 0) return;
  if (std::fwrite(data, 1, size, file_) != size) {
    fail(std::strerror(errno));
    close_file();
    return;
  }
  size_ += size;
}

bool FrameLog::open_file() {
  std::error_code ec;
  const std::uintmax_t existing = std::filesystem::file_size(path_, ec);
  size_ = ec ? 0 : existing;
  file_ = open_log(path_, true);
  if (!file_) {
    fail(std::strerror(errno));
    return false;
  }
  // A file left over past the bound (a larger bound before) is rotated first.
  if (size_ >= max_bytes_) rotate();
  return file_ != nullptr;
}

void FrameLog::close_file() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  size_ = 0;
}

void FrameLog::rotate() {
  close_file();
  std::error_code ec;
  std::filesystem::rename(path_, older_path(), ec);
  // Without the rename the file starts afresh: the log stays within its two files.
  file_ = open_log(path_, !ec);
  if (ec) fail(ec.message());
  if (!file_) fail(std::strerror(errno));
  size_ = 0;
}

void FrameLog::fail(const std::string& reason) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (failure_.empty()) failure_ = reason.empty() ? "write error" : reason;
  failed_.store(true, std::memory_order_relaxed);
}

}  // namespace oxr
