/*
 * Starts a looping track from the music library by name, and falls silent when the name is
 * unknown.
 */
#include "engine/audio/MusicPlayer.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Log.h"

namespace engine {

MusicPlayer::MusicPlayer() : AudioSource(ChannelKind::MUSIC) {
  voice().SetLoop(true);
  voice().SetDopplerLevel(0);
  voice().SetOutputGroup(AudioDevice::Instance().mixer().FindGroup(AudioMixer::MUSIC));
}

bool MusicPlayer::Play(const std::string& name, double offset) {
  const AudioClip* track = ClipLibrary::Global().Music(name);
  if (!track) {
    Log::Warning("No music track " + name);
    Stop();
    return false;
  }
  trackName_ = name;
  Stop();
  SetClip(track);
  // Comes after Stop() and before Play(), since Voice::Stop clears the pending start time and
  // Voice::Play consumes it.
  if (offset > 0) SetTime(offset);
  AudioSource::Play();
  return true;
}

}  // namespace engine
