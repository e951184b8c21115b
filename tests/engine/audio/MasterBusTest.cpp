// The master bus: the float sum of every voice with headroom and the limiter before the
// 16-bit output. The loudest clips of the real library piled up as in a busy battle must
// come out without one clipped sample, and a lone voice must come out as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/audio/ClipFeatures.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/MasterBus.h"

using namespace engine;

namespace {

constexpr int RATE = 44100;
constexpr int CHANNELS = 2;

struct Rendered {
  std::vector<int16_t> pcm;
  int clipped = 0;  // samples at full scale
  int peak = 0;
};

// Renders `seconds` of the voices in device-sized blocks, as the audio thread does.
Rendered Render(std::vector<BusVoice>& voices, double seconds) {
  MasterBus bus(RATE, CHANNELS);
  std::vector<BusVoice*> playing;
  for (auto& v : voices) playing.push_back(&v);
  Rendered r;
  const int block = 1024;
  std::vector<int16_t> out(block * CHANNELS);
  for (int done = 0; done < seconds * RATE; done += block) {
    bus.Render(playing, out.data(), block);
    r.pcm.insert(r.pcm.end(), out.begin(), out.end());
  }
  for (int16_t s : r.pcm) {
    r.peak = std::max(r.peak, std::abs(static_cast<int>(s)));
    if (s >= 32767 || s <= -32767) ++r.clipped;
  }
  return r;
}

BusVoice Voice(const AudioClip* clip, float gain, bool loop = false, double start = 0) {
  BusVoice v;
  v.open = true;
  v.Start(clip, gain, loop, start);
  return v;
}

std::unique_ptr<AudioClip> Square(double seconds, float amplitude) {
  std::vector<int16_t> s(static_cast<size_t>(seconds * RATE));
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(((i / 50) % 2 ? 1 : -1) * amplitude * 32767);
  return std::make_unique<AudioClip>("Square", RATE, std::move(s));
}

class MasterBusTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ClipLibrary::Global().SetContentDirectory(VELORIA_CONTENT_DIR); }
};

TEST_F(MasterBusTest, TheLoudestClipsOfABusyBattleOverTheBattleMusicNeverClip) {
  ClipLibrary& library = ClipLibrary::Global();
  // Every voice of the pool on the loudest clips the battle plays (by RMS), all at full gain
  // and starting together, with the battle loop under them: the worst pile-up a battle makes.
  std::vector<std::pair<double, const AudioClip*>> byLoudness;
  for (const AudioClip* c : library.Sounds()) byLoudness.push_back({MeasureClip(*c).rms, c});
  std::sort(byLoudness.rbegin(), byLoudness.rend());
  std::vector<BusVoice> voices;
  for (size_t i = 0; i < 20 && i < byLoudness.size(); ++i) voices.push_back(Voice(byLoudness[i].second, 1, true));
  library.WaitForMusic();
  const AudioClip* music = library.Music("BattleMusic");
  ASSERT_NE(music, nullptr);
  voices.push_back(Voice(music, 1, true, 0.5));
  Rendered r = Render(voices, 1.5);
  EXPECT_EQ(r.clipped, 0);
  EXPECT_LE(r.peak, static_cast<int>(MasterLimiter::CEILING * 32767) + 1);
  // Still a loud mix, not one the limiter silenced.
  EXPECT_GT(MeasureSamples(r.pcm, RATE * CHANNELS).rms, 0.2);
}

TEST_F(MasterBusTest, ALoneVoiceKeepsItsShapeAndTheLimiterRecoversAfterAPileUp) {
  auto loud = Square(0.3, 0.98);
  auto quiet = Square(2.0, 0.4);
  {
    std::vector<BusVoice> voices{Voice(quiet.get(), 1)};
    Rendered r = Render(voices, 0.5);
    // Untouched by the limiter: the clip at the bus headroom, sample for sample.
    for (size_t f = 0; f < 2000; ++f)
      ASSERT_NEAR(r.pcm[f * CHANNELS], quiet->samples[f] * MasterBus::HEADROOM, 1.0) << f;
  }
  {
    // Six loud voices for 0.3 s over the quiet one: held at the ceiling, then back to the
    // quiet voice's own level once the release has passed.
    std::vector<BusVoice> voices{Voice(quiet.get(), 1)};
    for (int i = 0; i < 6; ++i) voices.push_back(Voice(loud.get(), 1));
    Rendered r = Render(voices, 1.5);
    EXPECT_EQ(r.clipped, 0);
    const int quietLevel = static_cast<int>(std::lround(0.4 * 32767 * MasterBus::HEADROOM));
    int lateMax = 0;
    for (size_t i = static_cast<size_t>(1.3 * RATE) * CHANNELS; i < r.pcm.size(); ++i)
      lateMax = std::max(lateMax, std::abs(static_cast<int>(r.pcm[i])));
    EXPECT_NEAR(lateMax, quietLevel, quietLevel * 0.03);
  }
}

TEST_F(MasterBusTest, VoicesEndLoopPauseAndStartAtAnOffsetOnTheBus) {
  auto clip = Square(0.1, 0.5);
  struct Case {
    const char* name;
    bool loop;
    bool paused;
    double start;
    bool playingAfter;
    double positionAfter;  // seconds into the clip after 0.25 s of mixing
  };
  const Case cases[] = {
      {"a one-shot ends", false, false, 0, false, 0},
      {"a loop wraps", true, false, 0, true, 0.05},
      {"a paused voice holds its place", false, true, 0.04, true, 0.04},
      {"a start past the end is over at once", false, false, 0.2, false, 0},
  };
  for (const Case& c : cases) {
    std::vector<BusVoice> voices{Voice(clip.get(), 1, c.loop, c.start)};
    voices[0].paused = c.paused;
    MasterBus bus(RATE, CHANNELS);
    std::vector<BusVoice*> playing{&voices[0]};
    std::vector<int16_t> out(static_cast<size_t>(0.25 * RATE) * CHANNELS);
    bus.Render(playing, out.data(), static_cast<int>(0.25 * RATE));
    EXPECT_EQ(voices[0].playing, c.playingAfter) << c.name;
    if (c.playingAfter) {
      EXPECT_NEAR(voices[0].position / RATE, c.positionAfter, 0.002) << c.name;
    }
  }
}

}  // namespace

namespace {

TEST(MasterBusUnisonTest, OnlyFreshStartsOfTheSameSoundCountAsInUnison) {
  auto make = [](const char* name) {
    return std::make_unique<AudioClip>(name, RATE, std::vector<int16_t>(RATE, 1000));
  };
  auto spawn1 = make("Spawn_1"), spawn2 = make("Spawn_2"), horn = make("Horn_1");
  std::vector<BusVoice> voices{Voice(spawn1.get(), 1), Voice(spawn2.get(), 1), Voice(horn.get(), 1),
                               Voice(spawn1.get(), 1, false, 0.2), Voice(spawn1.get(), 1)};
  voices[4].paused = true;
  // The fresh Spawn_1 and its variant Spawn_2; not the horn, the copy 0.2 s in, nor the paused one.
  EXPECT_EQ(VoicesInUnison(spawn1.get(), voices.data(), voices.size(), nullptr), 2);
  EXPECT_EQ(VoicesInUnison(spawn1.get(), voices.data(), voices.size(), &voices[0]), 1);
  EXPECT_EQ(VoicesInUnison(horn.get(), voices.data(), voices.size(), &voices[2]), 0);
}

}  // namespace
