#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "Fulcra/World/CTimeLine.h"
#include "Support/CaughtAssertions.h"

namespace {

// Every sample of the time line, by index.
std::vector<float> Samples(CTimeLine& line) {
  std::vector<float> samples;
  for (uint32_t i = 0; i < line.GetCount(); ++i) {
    // The middle of the sample's stretch of t, or the end for the last.
    const uint32_t last = line.GetCount() - 1;
    const float t = i == last ? 1.0f : (float(i) + 0.5f) / float(last);
    samples.push_back(line.Lookup(t));
    EXPECT_EQ(line.GetLastIndex(), i);
  }
  return samples;
}

}  // namespace

TEST(CTimeLine, HalfASecondGives25SamplesAndTheEndIsTheLastOne) {
  CTimeLine line;
  ASSERT_TRUE(line.Create("0|0;1|4", 0.5f));
  EXPECT_EQ(line.GetCount(), 25u);
  EXPECT_EQ(line.Lookup(1.0f), 4.0f);
  EXPECT_EQ(line.GetLastIndex(), 24u);
  // Samples 0.02 s apart, the first just after the start, no interpolation between them.
  EXPECT_FLOAT_EQ(line.Lookup(0.0f), 0.0001f / 0.5f * 4);
  EXPECT_FLOAT_EQ(line.Lookup(0.5f), 0.24f / 0.5f * 4);
  EXPECT_FLOAT_EQ(line.Lookup(0.51f), 0.24f / 0.5f * 4);
}

TEST(CTimeLine, KeysRiseAndFallLinearlyWithCommasAsDecimalPoints) {
  CTimeLine line;
  ASSERT_TRUE(line.Create("0|0;0,5|1;;1|0;", 1.0f));
  const std::vector<float> samples = Samples(line);
  ASSERT_EQ(samples.size(), 50u);
  EXPECT_FLOAT_EQ(samples[10], 0.4f);
  EXPECT_FLOAT_EQ(samples[25], 1.0f);
  EXPECT_FLOAT_EQ(samples[40], 0.4f);
  EXPECT_EQ(samples[49], 0.0f);
}

TEST(CTimeLine, KeysThatLeaveGapsStillFillEverySample) {
  const struct {
    const char* text;
    std::vector<float> expected;  // every sample over 0.1 s
  } kCases[] = {
      // Before the first key its value, after the last the last's.
      {"0.5|2;1|4", {2, 2, 2, 2.4f, 4}},
      {"0|1;0.5|3", {1.004f, 1.8f, 2.6f, 3, 3}},
      {"0.5|7", {7, 7, 7, 7, 7}},
  };
  for (const auto& c : kCases) {
    CTimeLine line;
    ASSERT_TRUE(line.Create(c.text, 0.1f)) << c.text;
    const std::vector<float> samples = Samples(line);
    ASSERT_EQ(samples.size(), c.expected.size()) << c.text;
    for (size_t i = 0; i < samples.size(); ++i)
      EXPECT_NEAR(samples[i], c.expected[i], 1e-5f) << c.text << " sample " << i;
  }
}

TEST(CTimeLine, KeysAtOneTimeStepWithoutDividingByZero) {
  CTimeLine line;
  ASSERT_TRUE(line.Create("0|0;0.5|0;0.5|1;1|1", 1.0f));
  const std::vector<float> samples = Samples(line);
  for (size_t i = 0; i < samples.size(); ++i) EXPECT_EQ(samples[i], i < 25 ? 0.0f : 1.0f) << "sample " << i;
}

TEST(CTimeLine, KeysOutOfOrderEndTheSamplingWithKeyValues) {
  CTimeLine line;
  ASSERT_TRUE(line.Create("1|5;0|1;0.5|3", 2.0f));
  for (float sample : Samples(line)) EXPECT_TRUE(sample >= 1 && sample <= 5) << sample;
}

TEST(CTimeLine, ShortOddOrHugeDurationsKeepAtLeastOneSample) {
  const struct {
    float duration;
    uint32_t count;
  } kCases[] = {{0.0001f, 1},
                {0, 1},
                {-3, 1},
                {NAN, 1},
                {0.01f, 1},
                {0.04f, 2},
                {FLT_MAX, CTimeLine::kMaxCount},
                {INFINITY, CTimeLine::kMaxCount}};
  for (const auto& c : kCases) {
    CTimeLine line;
    ASSERT_TRUE(line.Create("0|3;1|9", c.duration)) << c.duration;
    EXPECT_EQ(line.GetCount(), c.count) << c.duration;
    EXPECT_EQ(line.Lookup(1.0f), 9.0f) << c.duration;
  }
}

// Past kMaxCount samples at 0.02 s the samples spread out: the table still spans the whole
// duration, the middle sample half way through.
TEST(CTimeLine, ALineLongerThanTheTableHoldsIsSampledCoarserOverItsWholeLength) {
  const float kDuration = 2000.0f;
  CTimeLine line;
  ASSERT_TRUE(line.Create("0|0;1|100", kDuration));
  EXPECT_EQ(line.GetCount(), CTimeLine::kMaxCount);
  const float sampleStep = 100.0f / float(CTimeLine::kMaxCount);
  EXPECT_NEAR(line.Lookup(0.5f), 50.0f, sampleStep);
  // Elsewhere the look-up's own rounding of t adds up to a step more.
  EXPECT_NEAR(line.Lookup(0.25f), 25.0f, 2 * sampleStep);
  EXPECT_NEAR(line.Lookup(0.999f), 99.9f, 2 * sampleStep);
  EXPECT_EQ(line.Lookup(1.0f), 100.0f);
}

TEST(CTimeLine, ATextWithoutKeysIsNoTimeLine) {
  for (const char* text : {"", ";;", "none", "0.5", "0.5;1"}) {
    CTimeLine line;
    EXPECT_FALSE(line.Create(text, 1.0f)) << text;
  }
  CTimeLine line;
  EXPECT_TRUE(line.Create("x|y", 1.0f));  // a key of numbers that aren't any: 0 at 0
  EXPECT_EQ(line.Lookup(0.5f), 0.0f);
}

TEST(CTimeLine, LookupsOutside0To1AreReportedAndClamped) {
  CTimeLine line;
  ASSERT_TRUE(line.Create("0|1;1|2", 1.0f));
  SCaughtAssertions assertions;
  EXPECT_EQ(line.Lookup(1.5f), 2.0f);
  EXPECT_EQ(line.GetLastIndex(), 49u);
  EXPECT_FLOAT_EQ(line.Lookup(-1.0f), 1.0001f);
  EXPECT_FLOAT_EQ(line.Lookup(NAN), 1.0001f);
  EXPECT_EQ(assertions.messages.size(), 3u);
}

TEST(CTimeLine, LerpWeighsTheSecondValueByT) {
  EXPECT_EQ(Lerp(2, 6, 0), 2);
  EXPECT_EQ(Lerp(2, 6, 0.25f), 3);
  EXPECT_EQ(Lerp(2, 6, 1), 6);
}
