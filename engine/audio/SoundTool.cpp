/*
 * Lists, measures and exports the clips of the library, either through direct calls or through the
 * command-line front RunSoundTool. The print functions format what ListSounds and MeasureLibrary
 * return, and the WAV functions pass clips on to WriteWav. Music renders in the background, so the
 * code that reads tracks calls WaitForMusic first.
 */
#include "engine/audio/SoundTool.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SoundManager.h"
#include "engine/audio/WavFile.h"

namespace engine {

std::vector<SoundListing> ListSounds() {
  // The map yields the keys in name order, while the variants under a key keep the library's
  // order.
  std::map<std::string, SoundListing> byKey;
  for (const AudioClip* c : ClipLibrary::Global().Sounds()) {
    auto& entry = byKey[SoundManager::SoundKey(c->name)];
    entry.key = SoundManager::SoundKey(c->name);
    entry.clips.push_back(c->name);
  }
  std::vector<SoundListing> out;
  for (auto& [key, listing] : byKey) out.push_back(std::move(listing));
  return out;
}

std::vector<ClipReport> MeasureLibrary(bool withMusic) {
  std::vector<ClipReport> out;
  for (const AudioClip* c : ClipLibrary::Global().Sounds()) out.push_back({c->name, MeasureClip(*c)});
  if (withMusic) {
    ClipLibrary& library = ClipLibrary::Global();
    std::vector<std::string> names = library.MusicNames();
    library.WaitForMusic();
    // The result of Music is used without a check, which relies on each name from MusicNames
    // having a track.
    for (const auto& n : names) out.push_back({n, MeasureClip(*library.Music(n))});
  }
  return out;
}

void PrintSoundList(std::ostream& out) {
  for (const auto& s : ListSounds()) {
    out << s.key << " (" << s.clips.size() << "):";
    for (const auto& c : s.clips) out << " " << c;
    out << "\n";
  }
}

void PrintSoundReport(std::ostream& out, bool withMusic) {
  char line[160];
  std::snprintf(line, sizeof line, "%-24s %8s %7s %6s %9s %8s\n", "clip", "seconds", "rms", "peak", "centroid", "attack");
  out << line;
  for (const auto& r : MeasureLibrary(withMusic)) {
    const ClipFeatures& f = r.features;
    // snprintf stops at the buffer's 160 bytes, so a very long clip name shortens the row instead
    // of overrunning it.
    std::snprintf(line, sizeof line, "%-24s %8.3f %7.3f %6.3f %8.0fHz %7.3fs\n", r.name.c_str(), f.duration, f.rms, f.peak,
                  f.centroid, f.attackTime);
    out << line;
  }
  // Read after MeasureLibrary has asked for the effects, so the totals follow the rendering.
  const ClipLoadStats& s = ClipLibrary::Global().soundStats();
  out << "effects: " << s.recipes << " recipes, " << s.clips << " clips, " << s.audioSeconds << " s of audio rendered in "
      << s.renderSeconds << " s\n";
  if (withMusic) {
    ClipLoadStats m = ClipLibrary::Global().musicStats();
    out << "music: " << m.clips << " tracks, " << m.audioSeconds << " s of audio rendered in " << m.renderSeconds
        << " s (background)\n";
  }
}

bool WriteClipWav(const std::string& name, const std::string& path) {
  ClipLibrary& library = ClipLibrary::Global();
  // Tries the exact effect name, then its first variant, then music. An effect therefore hides a
  // track of the same name, and the wait for music happens only when a track was found.
  const AudioClip* clip = library.FindSound(name);
  if (!clip) clip = library.FindSound(name + "_1");
  if (!clip) {
    clip = library.Music(name);
    if (clip) library.WaitForMusic();
  }
  return clip && WriteWav(path, *clip);
}

int WriteLibraryWavs(const std::string& folder, bool withMusic) {
  std::error_code ec;
  // With an error code this does not throw. If the folder cannot be made, the writes fail and the
  // returned count shows it.
  std::filesystem::create_directories(folder, ec);
  int written = 0;
  for (const AudioClip* c : ClipLibrary::Global().Sounds())
    if (WriteWav(folder + "/" + c->name + ".wav", *c)) ++written;
  if (withMusic) {
    ClipLibrary& library = ClipLibrary::Global();
    std::vector<std::string> names = library.MusicNames();
    library.WaitForMusic();
    for (const auto& n : names)
      if (WriteWav(folder + "/" + n + ".wav", *library.Music(n))) ++written;
  }
  return written;
}

int RunSoundTool(const std::vector<std::string>& args, std::ostream& out) {
  auto has = [&](const char* flag) { return std::find(args.begin(), args.end(), flag) != args.end(); };
  // Gives the n-th argument after a flag, or an empty string when there are too few. For "--wav
  // Rage out.wav", n = 2 gives "out.wav" because 3 arguments remain from the flag on; without the
  // file only 2 remain and the result is empty.
  auto after = [&](const char* flag, size_t n) -> std::string {
    auto it = std::find(args.begin(), args.end(), flag);
    if (it == args.end() || static_cast<size_t>(args.end() - it) <= n) return "";
    return *(it + static_cast<std::ptrdiff_t>(n));
  };
  int code = 0;
  // The flags can be combined, and they run in this fixed order whatever their order on the
  // command line.
  if (has("--list")) PrintSoundList(out);
  if (has("--dump")) PrintSoundReport(out, true);
  if (has("--wav")) {
    std::string name = after("--wav", 1), path = after("--wav", 2);
    if (name.empty() || path.empty() || !WriteClipWav(name, path)) {
      out << "cannot write " << name << " to " << path << "\n";
      code = 1;
    }
  }
  if (has("--wav-all")) {
    std::string folder = after("--wav-all", 1);
    if (folder.empty()) { out << "--wav-all needs a folder\n"; code = 1; }
    else out << WriteLibraryWavs(folder, true) << " clips written to " << folder << "\n";
  }
  // Library errors come last and make the exit code 1 even when the requested work succeeded.
  for (const auto& e : ClipLibrary::Global().errors()) out << "error: " << e << "\n";
  if (!ClipLibrary::Global().errors().empty()) code = 1;
  return code;
}

}  // namespace engine
