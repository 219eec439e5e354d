// oxr-pumpsim over a real pseudo-terminal: start it, talk to it through its link, stop it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/sim/sim_test_support.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace oxr::sim::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The path is built from the build directory macro, so the binary must have been built before this
// test runs.
const char* const kProgram = OXR_BINARY_DIR "/sim/oxr-pumpsim";

// The program as a child whose stdout goes to a file; killed if a test leaves it running.
class PumpSimProcess : public oxr::test::ChildProcess {
 public:
  PumpSimProcess(const fs::path& out, std::vector<std::string> args)
      : ChildProcess(kProgram, std::move(args), oxr::test::ChildOptions{.stdout_file = out}) {}
};

using oxr::test::wait_for;

// O_NOCTTY keeps the pseudo-terminal from becoming the test's controlling terminal, and O_NONBLOCK
// lets read_bytes rely on poll instead of blocking. cfmakeraw turns off echo and line editing so
// frame bytes pass through unchanged. Errors from tcgetattr and tcsetattr are ignored; only a
// failed open returns -1.
int open_raw(const fs::path& link) {
  const int fd = ::open(link.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return -1;
  termios tio{};
  tcgetattr(fd, &tio);
  cfmakeraw(&tio);
  tcsetattr(fd, TCSANOW, &tio);
  return fd;
}

// Reads until n bytes have come or the limit has passed.
Bytes read_bytes(int fd, std::size_t n, std::chrono::milliseconds limit) {
  Bytes got;
  const auto end = Clock::now() + limit;
  // poll waits at most 50 ms, so the deadline is checked at least that often. A read of up to 64
  // bytes can overshoot n, and the equality checks would catch that.
  while (got.size() < n && Clock::now() < end) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 50) > 0 && (p.revents & POLLIN)) {
      std::uint8_t buf[64];
      const ssize_t r = ::read(fd, buf, sizeof buf);
      if (r > 0) got.insert(got.end(), buf, buf + r);
    }
  }
  return got;
}

bool write_all(int fd, const Bytes& bytes) {
  // A single write: a partial write counts as failure and is not retried.
  return ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

TEST(PumpSimProgram, AnswersOverItsLinkAndRemovesTheLinkOnSigterm) {
  oxr::test::TempDir dir;
  const fs::path out = dir.path() / "out.txt";
  const fs::path link = dir.path() / "com1";
  // Given a directory, the program creates its link there as com1. With --mode 3 the mode reply
  // ends in 3.
  PumpSimProcess sim(out, {"--link", dir.path().string(), "--mode", "3"});
  ASSERT_GT(sim.pid(), 0);
  // The link appears only after the program has started, so opening it any earlier would fail.
  ASSERT_TRUE(wait_for([&] { return fs::is_symlink(link); }, std::chrono::seconds(5)));

  const int fd = open_raw(link);
  ASSERT_GE(fd, 0);
  ASSERT_TRUE(write_all(fd, frame('Z', {})));
  // Replies are five bytes longer than their payload: three payload bytes give 8, four give 9.
  EXPECT_EQ(read_bytes(fd, 8, std::chrono::seconds(2)), frame('Z', {1, 0, 7}));
  ASSERT_TRUE(write_all(fd, frame('R', {'M'})));
  EXPECT_EQ(read_bytes(fd, 9, std::chrono::seconds(2)), frame('R', {'M', 0, 0, 3}));
  ::close(fd);

  ASSERT_EQ(kill(sim.pid(), SIGTERM), 0);
  const int status = sim.wait_exit(std::chrono::seconds(5));
  ASSERT_NE(status, -1) << "still running after SIGTERM";
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // symlink_status does not follow the link, so a dangling link left behind would still count as
  // existing.
  EXPECT_FALSE(fs::exists(fs::symlink_status(link)));

  const std::string printed = oxr::test::read_bytes(out);
  // The log prints the request's bytes as hex along with a text description of each frame.
  EXPECT_NE(printed.find("41 54 5A 05 0C"), std::string::npos) << printed;
  EXPECT_NE(printed.find("connect request"), std::string::npos) << printed;
  EXPECT_NE(printed.find("connect reply: present"), std::string::npos) << printed;
  EXPECT_NE(printed.find("mode query"), std::string::npos) << printed;
}

TEST(PumpSimProgram, TakesTheLinkPathItselfAndAFaultAtStart) {
  oxr::test::TempDir dir;
  // Given a full path rather than a directory, the program uses that exact path for its link.
  const fs::path link = dir.path() / "port-a";
  PumpSimProcess sim(dir.path() / "out.txt",
                     {"--link", link.string(), "--fault", "late-reply=600", "--quiet"});
  ASSERT_TRUE(wait_for([&] { return fs::is_symlink(link); }, std::chrono::seconds(5)));
  const int fd = open_raw(link);
  ASSERT_GE(fd, 0);
  // The time is taken before the write, so the 600 ms delay is measured from the moment the
  // request goes out. The 3-second read limit leaves room for it.
  const auto sent = Clock::now();
  ASSERT_TRUE(write_all(fd, frame('Z', {})));
  EXPECT_EQ(read_bytes(fd, 8, std::chrono::seconds(3)), frame('Z', {1, 0, 7}));
  EXPECT_GE(Clock::now() - sent, std::chrono::milliseconds(600));
  ::close(fd);
  // SIGINT must also remove the link.
  ASSERT_EQ(kill(sim.pid(), SIGINT), 0);
  ASSERT_NE(sim.wait_exit(std::chrono::seconds(5)), -1);
  EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
}

TEST(PumpSimProgram, TakesTheStartFaultsOnItsCommandLine) {
  struct Case {
    std::string fault;
    Bytes sent;
    Bytes expected_reply;
  };
  Bytes corrupted = frame('W', {'O', 0, 0});
  // The uint8_t cast wraps the shifted last byte at 256.
  corrupted.back() = static_cast<std::uint8_t>(corrupted.back() + 0x33);
  const Case cases[] = {
      {"switch-on-refused", frame('W', {'O', 2}), frame('W', {'O', 0xFF, 0})},
      {"start-bad-checksum=1", frame('W', {'O', 0}), corrupted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    // Each case gets its own folder and process, so a fault from one case never carries into the
    // next.
    oxr::test::TempDir dir;
    PumpSimProcess sim(dir.path() / "out.txt",
                       {"--link", dir.path().string(), "--fault", c.fault, "--quiet"});
    ASSERT_TRUE(
        wait_for([&] { return fs::is_symlink(dir.path() / "com1"); }, std::chrono::seconds(5)));
    const int fd = open_raw(dir.path() / "com1");
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(write_all(fd, c.sent));
    EXPECT_EQ(read_bytes(fd, c.expected_reply.size(), std::chrono::seconds(2)), c.expected_reply);
    ::close(fd);
    ASSERT_EQ(kill(sim.pid(), SIGTERM), 0);
    ASSERT_NE(sim.wait_exit(std::chrono::seconds(5)), -1);
  }
}

TEST(PumpSimProgram, RefusesBadOptions) {
  oxr::test::TempDir dir;
  // The cases are no arguments, --mode 5, an unknown fault name and an unknown option. Each must
  // end with exit status 2 and leave no link behind.
  for (std::vector<std::string> args : {std::vector<std::string>{},
                                        {"--link", dir.path().string(), "--mode", "5"},
                                        {"--link", dir.path().string(), "--fault", "no-such-fault"},
                                        {"--bogus"}}) {
    PumpSimProcess sim(dir.path() / "out.txt", args);
    const int status = sim.wait_exit(std::chrono::seconds(5));
    // wait_exit returns -1 if the program is still running after the 5-second limit.
    ASSERT_NE(status, -1);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir.path() / "com1")));
  }
}

}  // namespace
}  // namespace oxr::sim::test
