// The fault campaign: fixed seeds in every test run, one seed replayed on demand, and fresh
// seeds for as long as OXR_SOAK_SECONDS says (make soak).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>

#include "tests/campaign/trial.h"

namespace oxr::test {
namespace {

std::string report(const TrialResult& r) {
  std::string out;
  for (const Violation& v : r.violations)
    out += "violation " + std::string(1, v.invariant) + " at " + std::to_string(v.at_ms / 1000) +
           " s: " + v.what + "\n";
  out += "seed " + std::to_string(r.seed) + ", replay: " + replay_command(r.seed) + "\n";
  for (const std::string& line : r.story) out += "  " + line + "\n";
  return out;
}

// Seeds that once found a fault; each stays a fixed case for good.
constexpr std::uint64_t kFoundSeeds[] = {
    4,                      // a repeated sample number overwrote a charted sample
    15534823039849231854u,  // the start's first frame failed; "running" while its box waited
    17033394436393973300u,  // the line came back within the controller's watch: it heated on
    1837631537155617437u,   // STOP while the port refused writes: the controller ran on
    1138,  // a run began while a START box waited: unlocked, a file opened over its samples
    5596968215192419557u,  // the same, found by make soak
    8332276001991146177u,  // the same, found by make soak
    9876632036333362483u,  // frames with a wrong checksum before silence (make soak)
    10366478884719738708u,  // a "not started" written after its box overwrote a run since
                            // (make soak)
};

class CampaignFound : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(CampaignFound, HoldsEveryInvariant) {
  const TrialResult r = run_trial(GetParam());
  EXPECT_TRUE(r.violations.empty()) << report(r);
  EXPECT_GT(r.checks, 0u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, CampaignFound, ::testing::ValuesIn(kFoundSeeds));

// Blocks of consecutive seeds, about 30 s in all; the sanitizer build, several times slower,
// runs a share of them.
constexpr std::uint64_t kSeedsPerBlock = 40;
#if defined(__SANITIZE_ADDRESS__)
constexpr int kBlocks = 4;
#else
constexpr int kBlocks = 40;
#endif

class CampaignBlock : public ::testing::TestWithParam<int> {};

TEST_P(CampaignBlock, HoldsEveryInvariant) {
  const std::uint64_t first = 1 + static_cast<std::uint64_t>(GetParam()) * kSeedsPerBlock;
  unsigned failed = 0;
  for (std::uint64_t seed = first; seed < first + kSeedsPerBlock; ++seed) {
    const TrialResult r = run_trial(seed);
    if (r.violations.empty()) continue;
    // The first few in full; the rest by seed.
    if (++failed <= 3)
      ADD_FAILURE() << report(r);
    else
      ADD_FAILURE() << "seed " << seed << ": " << r.violations.size() << " violations";
  }
}

INSTANTIATE_TEST_SUITE_P(Fixed, CampaignBlock, ::testing::Range(0, kBlocks));

TEST(Campaign, Replay) {
  const char* seed = std::getenv("OXR_CAMPAIGN_SEED");
  if (!seed) GTEST_SKIP() << "set OXR_CAMPAIGN_SEED to replay a seed";
  const TrialResult r = run_trial(std::strtoull(seed, nullptr, 10));
  std::printf("%s", report(r).c_str());
  EXPECT_TRUE(r.violations.empty());
}

TEST(Campaign, Soak) {
  const char* seconds_text = std::getenv("OXR_SOAK_SECONDS");
  if (!seconds_text) GTEST_SKIP() << "set OXR_SOAK_SECONDS to soak (make soak)";
  const auto budget = std::chrono::seconds(std::strtoll(seconds_text, nullptr, 10));
  const auto start = std::chrono::steady_clock::now();
  // The report goes to OXR_SOAK_REPORT when given (tools/soak prints it), else to stdout.
  const char* report_path = std::getenv("OXR_SOAK_REPORT");
  std::FILE* out = report_path ? std::fopen(report_path, "w") : stdout;
  ASSERT_NE(out, nullptr) << report_path;
  std::random_device fresh;
  std::map<std::string, unsigned> faults;
  unsigned trials = 0, fault_count = 0, violations = 0;
  unsigned long long checks = 0;
  while (std::chrono::steady_clock::now() - start < budget) {
    const std::uint64_t seed = (static_cast<std::uint64_t>(fresh()) << 32) | fresh();
    // On stdout ahead of the trial, so a crash leaves its seed as the last line there.
    std::printf("seed %llu\n", static_cast<unsigned long long>(seed));
    std::fflush(stdout);
    const TrialResult r = run_trial(seed);
    ++trials;
    fault_count += r.fault_count;
    checks += r.checks;
    for (const auto& [name, n] : r.faults) faults[name] += n;
    if (!r.violations.empty()) {
      violations += static_cast<unsigned>(r.violations.size());
      std::fprintf(out, "%s", report(r).c_str());
      std::fflush(out);
    }
  }
  std::fprintf(out, "faults injected by kind:\n");
  for (const auto& [name, n] : faults) std::fprintf(out, "  %-22s %u\n", name.c_str(), n);
  std::fprintf(out, "campaign: %u trials, %u faults, %llu checks, %u violations\n", trials,
               fault_count, checks, violations);
  if (out != stdout) std::fclose(out);
  EXPECT_EQ(violations, 0u);
}

}  // namespace
}  // namespace oxr::test
