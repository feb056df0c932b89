#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Fulcra/Render/CFont.h"
#include "Tests/Fulcra/Render/FontTestFonts.h"

// The main thread and the loading thread lay out text at the same time, each with its own
// font: neither may see the other's lines.
TEST(CFontThreads, TwoThreadsLayOutAtOnce) {
  const char* const kTexts[2] = {"One line only", "Three\nshort\nlines with a wrap that goes on"};
  float expectedHeight[2] = {};
  std::unique_ptr<CFont> fonts[2] = {LoadFontFile(DejaVuFont().file), LoadFontFile(DejaVuFont().file)};
  for (int i = 0; i < 2; ++i) {
    fonts[i]->SetWrapWidth(200);
    fonts[i]->GetTextSize(kTexts[i], 0, nullptr, &expectedHeight[i]);
  }
  std::atomic<int> ready{0};
  std::atomic<int> mismatches{0};
  const auto layOut = [&](int which) {
    ready.fetch_add(1);
    while (ready.load() < 2) std::this_thread::yield();
    for (int round = 0; round < 2000; ++round) {
      float height = 0;
      fonts[which]->GetTextSize(kTexts[which], 0, nullptr, &height);
      if (height != expectedHeight[which]) mismatches.fetch_add(1);
    }
  };
  std::thread other(layOut, 1);
  layOut(0);
  other.join();
  EXPECT_EQ(mismatches.load(), 0);
}
