/*
 * Checks an audio device opened for the speakers in two setups chosen through SDL's
 * SDL_AUDIODRIVER variable. With a driver name that cannot open, the device has no output, yet a
 * buffer still plays for its own length in real time. With SDL's disk driver, a tone is written to
 * a file, and the sox tool measures its peak amplitude there. ScopedEnvironment sets the variables
 * before OpenSpeakers creates the device and restores them afterwards, and WaitUntilFinished polls
 * a buffer's status the way a game would.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Platform/Audio/AudioDevice.h"
#include "Platform/Audio/SoundBuffer.h"
#include "Platform/System/Thread.h"
#include "Support/AudioTestKit.h"
#include "Tools/ContentBuilder/Writers/Tone.h"
#include "Support/ScratchFolder.h"

using namespace Platform;

namespace {

// Sets an environment variable for the scope of a test.
class ScopedEnvironment {
 public:
  // The old value is copied, so the destructor can put it back, and a variable that was unset
  // before is unset again rather than left empty. Only the name's pointer is kept, so it must
  // outlive the object; the tests pass literals.
  ScopedEnvironment(const char* name, const char* value) : m_szName(name) {
    const char* old = getenv(name);
    m_bHadValue = old != nullptr;
    if (old) m_Old = old;
    setenv(name, value, 1);
  }
  ~ScopedEnvironment() {
    if (m_bHadValue) {
      setenv(m_szName, m_Old.c_str(), 1);
    } else {
      unsetenv(m_szName);
    }
  }

 private:
  const char* m_szName;
  std::string m_Old;
  bool m_bHadValue;
};

AudioDevice* OpenSpeakers() {
  SelectAudioOutput(AudioOutput::Speakers);
  // Stays null if creation fails; the EXPECT records the failure but does not stop the test.
  AudioDevice* device = nullptr;
  EXPECT_EQ(CreateAudioDevice(&device), AudioResult::Ok);
  return device;
}

// Waits for a buffer to finish, as a caller polling its status would; false after 10 s.
bool WaitUntilFinished(SoundBuffer* buffer) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Starting as playing makes the loop poll at least once.
  uint32_t status = kStatusPlaying;
  while ((status & kStatusPlaying) && std::chrono::steady_clock::now() < deadline) {
    buffer->GetStatus(&status);
    YieldThread();
  }
  // False only when the buffer still plays at the deadline.
  return !(status & kStatusPlaying);
}

}  // namespace

TEST(AudioDevice, WithoutAnOutputBuffersStillPlayInRealTime) {
  // A driver that cannot open makes HasOutput false. The 0.1 s tone is 4410 frames at 44100 Hz,
  // and it must still take at least 99 ms to finish.
  ScopedEnvironment driver("SDL_AUDIODRIVER", "no-such-driver");
  AudioDevice* device = OpenSpeakers();
  EXPECT_FALSE(device->HasOutput());
  SoundBuffer* buffer =
      MakeFilledBuffer(device, MakePcmFormat(1, 44100, 16), ToPcm(MakeTone(440, 0.1, 44100, 0.5), 1, 16));
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(buffer->Play(0), AudioResult::Ok);
  uint32_t status = 0;
  buffer->GetStatus(&status);
  EXPECT_EQ(status, kStatusPlaying);
  EXPECT_TRUE(WaitUntilFinished(buffer));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(99))
      << "a tenth of a second, give or take a frame";
  buffer->Release();
  device->Release();
}

TEST(AudioDevice, DiskDriverRecordsAnAudibleTone) {
  const std::string path = TestScratchFolder() + "disk-audio.raw";
  // A file left by an earlier run must not be measured.
  remove(path.c_str());
  {
    ScopedEnvironment driver("SDL_AUDIODRIVER", "disk");
    ScopedEnvironment file("SDL_DISKAUDIOFILE", path.c_str());
    AudioDevice* device = OpenSpeakers();
    ASSERT_TRUE(device->HasOutput());
    SoundBuffer* buffer =
        MakeFilledBuffer(device, MakePcmFormat(2, 22050, 16), ToPcm(MakeTone(440, 0.3, 22050, 0.5), 2, 16));
    buffer->Play(0);
    EXPECT_TRUE(WaitUntilFinished(buffer));
    buffer->Release();
    device->Release();
  }
  // sox reads the raw file as 16-bit signed stereo at 44100 Hz. The buffer's own rate of 22050 Hz
  // changes only the timing, not the peak.
  const std::string command = "sox -t raw -r 44100 -e signed -b 16 -c 2 " + path + " -n stat 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string report;
  char line[256];
  while (fgets(line, sizeof(line), pipe)) report += line;
  pclose(pipe);
  const size_t at = report.find("Maximum amplitude:");
  ASSERT_NE(at, std::string::npos) << report;
  // 18 is the length of "Maximum amplitude:". stod skips the spaces after it, and sox reports on a
  // full-scale range of 1, so the tone's 0.5 should read back as 0.5.
  EXPECT_NEAR(std::stod(report.substr(at + 18)), 0.5, 0.01) << report;
}
