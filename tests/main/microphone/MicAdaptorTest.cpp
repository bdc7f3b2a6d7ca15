#include "main/microphone/MicAdaptor.h"

#include <cstdio>

#include <gtest/gtest.h>

#include "host/mic/MicService.h"
#include "host/mic/MicTestWav.h"
#include "main/microphone/MicFactoryWiiLogitech.h"

namespace Audio {
namespace {

// The path a pitch chain reads: WAV setting -> capture library -> microphone
// -> adaptor, one field at a time.
TEST(MicAdaptorTest, ChainHearsTheWavFieldByField) {
  const std::vector<short> wav = mictest::Tone(1000.0, 48000, 48000);
  const std::string path = ::testing::TempDir() + "adaptor_tone.wav";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_TRUE(f);
  const std::vector<unsigned char> bytes =
      mictest::WavImage(1, 1, 48000, 16, mictest::Pcm16Payload(wav));
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);

  long long field = 0;
  ASSERT_TRUE(host::Mics().Start(path, "none",
                                 [&field] { return field * 1000000LL / 60; }));
  static NewMicFactory* factory = new MicFactoryWiiLogitech();
  MicAdaptor adaptor(factory->GetMic(0));

  std::vector<float> heard;
  for (field = 1; field <= 60; ++field) {
    factory->Update(1.0f / 60.0f);
    adaptor.Update(1.0f / 60.0f);
    ASSERT_EQ(adaptor.NumValues(), 800u);
    heard.insert(heard.end(), adaptor.GetValues(),
                 adaptor.GetValues() + adaptor.NumValues());
  }
  ASSERT_EQ(heard.size(), wav.size());
  for (size_t i = 0; i < wav.size(); ++i) {
    ASSERT_EQ(heard[i], wav[i] / 32768.0f) << i;
  }
  EXPECT_GT(mictest::ToneLevel(heard.data(), heard.size(), 1000.0, 48000), 0.45);
  EXPECT_FALSE(factory->GetMic(1)->IsConnected());
  EXPECT_EQ(factory->GetMic(1)->NumValues(), 0u);

  host::Mics().Stop();
  std::remove(path.c_str());
}

}  // namespace
}  // namespace Audio
