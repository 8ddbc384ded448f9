// Every sample scenario, with the starter's number of players for it and the
// computer on the other seats, runs a whole game year without an end while the
// local player does nothing: no computer reaches its goal in the first months,
// and no goal holds at the start.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "fixtures/MapFixture.h"
#include "tools/SampleMaps.h"

#ifdef ZAVSIM_PATH
namespace {

constexpr int32_t StepsPerYear = 6120;  // at speed 5 the calendar moves a tick a step

// The first line of zavsim's report of an idle year, e.g. "result 0 year 1 ...".
std::string FirstYearOf(int32_t scenario) {
  const std::string command = std::string(ZAVSIM_PATH) + " --report --seed 1 --steps " +
                              std::to_string(StepsPerYear) + " --scenario " + std::to_string(scenario) +
                              " --players " + std::to_string(SampleSeatCount(scenario)) + " 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  std::array<char, 256> line{};
  if (pipe == nullptr || std::fgets(line.data(), line.size(), pipe.get()) == nullptr) return "no output";
  std::string first = line.data();
  while (std::fgets(line.data(), line.size(), pipe.get()) != nullptr) {}
  return first;
}

TEST(SampleScenariosLong, NoScenarioEndsInItsFirstYearByItself) {
  TTempHome home;
  std::string error;
  ASSERT_TRUE(WriteSampleMaps(home.Path(), &error)) << error;
  const int32_t lanes = std::max(2, static_cast<int32_t>(std::thread::hardware_concurrency()));
  std::vector<std::string> results(SampleScenarioCount);
  for (int32_t first = 0; first < SampleScenarioCount; first += lanes) {
    std::vector<std::future<std::string>> running;
    for (int32_t s = first; s < std::min(first + lanes, SampleScenarioCount); ++s)
      running.push_back(std::async(std::launch::async, FirstYearOf, s));
    for (size_t i = 0; i < running.size(); ++i) results[static_cast<size_t>(first) + i] = running[i].get();
  }
  for (int32_t s = 0; s < SampleScenarioCount; ++s)
    EXPECT_EQ(results[static_cast<size_t>(s)].rfind("result 0 year 1 ", 0), 0u) << "World" << s << ": "
                                                                                << results[static_cast<size_t>(s)];
}

}  // namespace
#endif
