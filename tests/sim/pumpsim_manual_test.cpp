// oxr-pumpsim's manual page against the program's own --help: the same options and the same
// faults with the same defaults. Both are written by hand; this keeps them from drifting apart
// when a fault or an option is added to one of them.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <sstream>
#include <string>

#include "sim/pump_controller.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace oxr::sim::test {
namespace {

const char* const kProgram = OXR_BINARY_DIR "/sim/oxr-pumpsim";
const char* const kManual = OXR_SOURCE_DIR "/assets/man/oxr-pumpsim.1";

struct Listed {
  std::set<std::string> options;  // "--link", ...
  std::set<std::string> faults;   // "line-down", "bad-checksum[=1]", ... as --help spells them
};

// Every "--name" in the text.
void add_options(const std::string& text, std::set<std::string>& out) {
  const auto in_name = [](char c) { return (c >= 'a' && c <= 'z') || c == '-'; };
  for (std::size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at)) {
    std::size_t end = at + 2;
    while (end < text.size() && in_name(text[end])) ++end;
    if (end > at + 2) out.insert(text.substr(at, end - at));
    at = end;
  }
}

// --help: an "Options:" block and a "Faults ..." block, one entry a line, each block ending
// at an empty line.
Listed from_help(const std::string& help) {
  Listed listed;
  std::istringstream in(help);
  enum class Block { none, options, faults } block = Block::none;
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) {
      block = Block::none;
    } else if (line.starts_with("Options")) {
      block = Block::options;
    } else if (line.starts_with("Faults")) {
      block = Block::faults;
    } else if (block == Block::options && line.starts_with("  -")) {
      add_options(line.substr(0, line.find("  ", 2)), listed.options);
    } else if (block == Block::faults && line.starts_with("  ") && line[2] != ' ') {
      std::istringstream words(line);
      std::string name;
      words >> name;
      listed.faults.insert(name);
    }
  }
  return listed;
}

// The page's text without font changes and escaped hyphens, as it reads.
std::string plain_troff(const std::string& line) {
  std::string text;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == 'f') {
      i += 2;  // \fB, \fI, \fR, \fP
    } else if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '-') {
      text += '-';
      ++i;
    } else if (line[i] != '"') {
      text += line[i];
    }
  }
  return text;
}

// The manual page: the tag line after each .TP in the sections OPTIONS and FAULTS.
Listed from_manual(const std::string& page) {
  Listed listed;
  std::istringstream in(page);
  std::string section;
  bool tag_next = false;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(".SH ")) {
      section = line.substr(4);
    } else if (line == ".TP") {
      tag_next = true;
      continue;
    } else if (tag_next) {
      const std::string tag = plain_troff(line);
      if (section == "OPTIONS") {
        add_options(tag, listed.options);
      } else if (section == "FAULTS") {
        // ".BR name [=default]": the macro off, the parts joined as --help prints them.
        std::string name = tag.starts_with(".") ? tag.substr(tag.find(' ') + 1) : tag;
        std::erase(name, ' ');
        listed.faults.insert(name);
      }
    }
    tag_next = false;
  }
  return listed;
}

TEST(PumpSimManual, ListsTheOptionsAndFaultsHelpLists) {
  oxr::test::TempDir dir;
  oxr::test::ChildProcess sim(kProgram, {"--help"},
                              oxr::test::ChildOptions{.stdout_file = dir.path() / "help.txt"});
  const int status = sim.wait_exit(std::chrono::seconds(5));
  ASSERT_TRUE(status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const Listed help = from_help(oxr::test::read_bytes(dir.path() / "help.txt"));
  const std::string page = oxr::test::read_bytes(kManual);
  ASSERT_FALSE(page.empty()) << kManual;
  const Listed manual = from_manual(page);

  // Every fault --help names is one --fault takes: the parse found the names, not noise.
  ASSERT_FALSE(help.faults.empty());
  for (const std::string& entry : help.faults) {
    Fault fault;
    EXPECT_TRUE(fault_from_name(entry.substr(0, entry.find('[')), fault)) << entry;
  }
  EXPECT_TRUE(help.options.contains("--link") && help.options.contains("--fault"));

  EXPECT_EQ(manual.options, help.options);
  EXPECT_EQ(manual.faults, help.faults);
}

}  // namespace
}  // namespace oxr::sim::test
