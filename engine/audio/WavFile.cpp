/*
 * Writes and reads 16-bit PCM WAV files byte by byte in little-endian order, so neither the
 * machine's byte order nor struct padding matters. WriteWav puts a fixed 44-byte header before the
 * samples. ReadWav instead walks the chunks, so it also accepts files with extra chunks around the
 * format and the samples.
 */
#include "engine/audio/WavFile.h"

#include <cstring>
#include <fstream>

namespace engine {
namespace {
void Put32(std::ofstream& f, uint32_t v) {
  unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                        static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
  f.write(reinterpret_cast<const char*>(b), 4);
}
void Put16(std::ofstream& f, uint16_t v) {
  unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
  f.write(reinterpret_cast<const char*>(b), 2);
}
// The top byte is cast before its shift because a value of 128 or more shifted by 24 does not fit
// a signed int.
uint32_t Get32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t Get16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
}  // namespace

bool WriteWav(const std::string& path, const std::vector<int16_t>& samples, int sampleRate, int channels) {
  std::ofstream f(path, std::ios::binary);
  if (!f) return false;
  uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  f.write("RIFF", 4);
  // The RIFF size leaves out its own 8-byte prefix: 44 - 8 = 36 header bytes plus the samples, so
  // one mono sample gives 38 in a 46-byte file.
  Put32(f, 36 + dataBytes);
  f.write("WAVEfmt ", 8);
  Put32(f, 16);
  Put16(f, 1);  // PCM
  Put16(f, static_cast<uint16_t>(channels));
  Put32(f, static_cast<uint32_t>(sampleRate));
  Put32(f, static_cast<uint32_t>(sampleRate * channels * 2));
  Put16(f, static_cast<uint16_t>(channels * 2));
  Put16(f, 16);
  f.write("data", 4);
  Put32(f, dataBytes);
  for (int16_t s : samples) Put16(f, static_cast<uint16_t>(s));
  return static_cast<bool>(f);
}

bool WriteWav(const std::string& path, const AudioClip& clip) { return WriteWav(path, clip.samples, clip.sampleRate, 1); }

// Samples are taken from the first data chunk that follows a format chunk. On false, out may
// already hold the channels and rate.
bool ReadWav(const std::string& path, WavData& out) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return false;
  size_t pos = 12;
  bool haveFormat = false;
  while (pos + 8 <= bytes.size()) {
    uint32_t size = Get32(&bytes[pos + 4]);
    const unsigned char* body = &bytes[pos + 8];
    // A chunk that claims more than the file holds is cut to the bytes left, so a truncated
    // recording still yields its samples.
    if (pos + 8 + size > bytes.size()) size = static_cast<uint32_t>(bytes.size() - pos - 8);
    if (std::memcmp(&bytes[pos], "fmt ", 4) == 0 && size >= 16) {
      if (Get16(body) != 1 || Get16(body + 14) != 16) return false;
      out.channels = Get16(body + 2);
      out.sampleRate = static_cast<int>(Get32(body + 4));
      haveFormat = true;
    } else if (std::memcmp(&bytes[pos], "data", 4) == 0 && haveFormat) {
      out.samples.resize(size / 2);
      for (size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = static_cast<int16_t>(Get16(body + 2 * i));
      return true;
    }
    // Chunks are padded to even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
    pos += 8 + size + (size & 1);
  }
  return false;
}

}  // namespace engine
