// Tools over the sound library for the content viewer and the command line: list the
// library, dump each clip's measures (length, loudness, brightness), write clips to WAV
// files for listening.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/ClipFeatures.h"

namespace engine {

struct SoundListing {
  std::string key;                 // the name the game plays ("CashGold")
  std::vector<std::string> clips;  // its variants ("CashGold_1", ...)
};

// Every key of the folder "Sounds" in name order.
std::vector<SoundListing> ListSounds();
struct ClipReport {
  std::string name;
  ClipFeatures features;
};
// Every effect clip (and, with `withMusic`, every music track, waiting for them) measured.
std::vector<ClipReport> MeasureLibrary(bool withMusic);
void PrintSoundList(std::ostream& out);
void PrintSoundReport(std::ostream& out, bool withMusic);
// Writes one clip (an effect variant "CashGold_2", a key "CashGold" for its first variant,
// or a music track "MenuMusic") to `path`.
bool WriteClipWav(const std::string& name, const std::string& path);
// Every effect clip (and music track) into `folder`; returns how many were written.
int WriteLibraryWavs(const std::string& folder, bool withMusic);

// The command-line front: "--list", "--dump", "--wav NAME FILE", "--wav-all FOLDER".
// Returns a process exit code.
int RunSoundTool(const std::vector<std::string>& args, std::ostream& out);

}  // namespace engine
