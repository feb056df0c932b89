#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Fulcra/Core/ContentBudget.h"

namespace {

std::string Figure(uint64_t bytes) { return std::to_string(static_cast<unsigned long long>(bytes)); }

// "<path>: N bytes more would make M bytes of content, more than the B bytes ...".
std::string RefusalPattern(const char* path, uint64_t bytes, uint64_t total) {
  return std::string(path) + ": " + Figure(bytes) + " bytes more would make " + Figure(total) +
         " bytes of content, more than the " + Figure(kContentMemoryBound) + " bytes content may hold";
}

}  // namespace

// Other tests of the program may hold charges of their own: figures are read against the
// total held when the test starts.
TEST(ContentCharge, IsHeldWhileItLivesAndHandedOverByAMove) {
  const uint64_t before = GetContentMemoryHeld();
  {
    CContentCharge picture("Textures\\A.MPT", 1000);
    EXPECT_EQ(GetContentMemoryHeld(), before + 1000);
    EXPECT_GE(GetContentMemoryPeak(), before + 1000);
    CContentCharge taker(std::move(picture));
    EXPECT_EQ(picture.GetBytes(), 0u);
    EXPECT_EQ(taker.GetBytes(), 1000u);
    EXPECT_EQ(GetContentMemoryHeld(), before + 1000);
    taker = CContentCharge("Textures\\B.MPT", 300);  // the first charge is returned
    EXPECT_EQ(GetContentMemoryHeld(), before + 300);
    taker = std::move(taker);
    EXPECT_EQ(GetContentMemoryHeld(), before + 300);
  }
  EXPECT_EQ(GetContentMemoryHeld(), before);
}

TEST(ContentCharge, UpToTheBoundFitsAndOneByteMoreEndsNamingTheFile) {
  const uint64_t room = kContentMemoryBound - GetContentMemoryHeld();
  {
    const CContentCharge all("Sounds\\Full.ogg", room);
    EXPECT_EQ(GetContentMemoryHeld(), kContentMemoryBound);
    EXPECT_EXIT(CContentCharge("Sounds\\More.ogg", 1), testing::ExitedWithCode(1),
                RefusalPattern("Sounds\\\\More\\.ogg", 1, kContentMemoryBound + 1));
  }
  // A claim past what 64 bits hold is refused, not wrapped round.
  EXPECT_EXIT(CContentCharge("Huge.dctz", UINT64_MAX), testing::ExitedWithCode(1), "Huge\\.dctz: [0-9]+ bytes more");
}

// The loading thread, the main thread and the sound worker charge and return at once: no
// charge is lost, and charges that fill the bound exactly all fit.
TEST(ContentCharge, ThreadsChargingAtOnceKeepTheTotal) {
  const uint64_t before = GetContentMemoryHeld();
  const int kThreads = 8;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([] {
      for (int i = 0; i < 2000; ++i) {
        CContentCharge charge("Textures\\Small.MPT", 4096);
        CContentCharge kept(std::move(charge));
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(GetContentMemoryHeld(), before);
  EXPECT_LE(GetContentMemoryPeak(), kContentMemoryBound);

  const uint64_t share = (kContentMemoryBound - before) / kThreads;
  std::vector<CContentCharge> charges(kThreads);
  threads.clear();
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&charges, t, share] { charges[t] = CContentCharge("Effects\\Share.xml", share); });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(GetContentMemoryHeld(), before + share * kThreads);
  charges.clear();
  EXPECT_EQ(GetContentMemoryHeld(), before);
}

namespace {

struct SRowCase {
  EContentMeasure measure;
  const char* path;
  const char* refusal;  // past the bound by one
};

const SRowCase kRows[] = {
    {EContentMeasure::EffectEmitters, "Effects\\Many.xml",
     "Effects\\\\Many\\.xml: 65 emitters, more than the 64 emitters effects may have"},
    {EContentMeasure::EffectParticles, "Effects\\Many.xml",
     "Effects\\\\Many\\.xml: 65537 particles, more than the 65536 particles effects may have"},
    {EContentMeasure::FileEffects, "Effects\\Many.xml",
     "Effects\\\\Many\\.xml: 257 effects, more than the 256 effects effect files may have"},
    {EContentMeasure::GuiItems, "App\\Gui\\Many.xml",
     "App\\\\Gui\\\\Many\\.xml: 1025 items, more than the 1024 items GUI documents may have"},
    {EContentMeasure::LayoutObjects, "App\\Gui\\Many.2dl",
     "App\\\\Gui\\\\Many\\.2dl: 1025 objects, more than the 1024 objects layouts may have"},
};

}  // namespace

// The counts a file multiplies: each row takes its bound and refuses one more by name.
TEST(ContentCharge, CountsAFileMultipliesStopAtTheirRows) {
  for (const SRowCase& row : kRows) {
    const uint64_t bound = GetContentBudget(row.measure).m_nCount;
    CheckContentBudget(row.path, row.measure, bound);
    EXPECT_EXIT(CheckContentBudget(row.path, row.measure, bound + 1), testing::ExitedWithCode(1), row.refusal);
  }
}
