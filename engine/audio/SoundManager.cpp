/*
 * Groups the library's clips by key and plays a random variant of the requested one on a pool of
 * child audio sources. PlayRandomSound is the way in: it creates the manager through Init when
 * needed, and the instance's Play then finds the key, applies the screen test and picks a voice.
 * OnCreate claims the single instance, fills the pool and loads the library. The static flags and
 * the instance are shared by the whole program, and OnDestroy resets them so that a later world
 * can start over.
 */
#include "engine/audio/SoundManager.h"

#include <set>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// A static inside a function is built on first use, so a provider can be set before this file's
// own globals would be ready.
std::function<SoundManager::ScreenView()>& ScreenProvider() {
  static std::function<SoundManager::ScreenView()> provider;
  return provider;
}
}  // namespace

void SoundManager::SetScreenProvider(std::function<ScreenView()> provider) { ScreenProvider() = std::move(provider); }

std::string SoundManager::SoundKey(const std::string& clipName) {
  // Only the first "_" counts: "Cash_Gold_2" gets the key "Cash", so an underscore inside a base
  // name merges it with other sounds.
  size_t cut = clipName.find('_');
  return cut == std::string::npos ? clipName : clipName.substr(0, cut);
}

void SoundManager::RegisterTemplate(TemplateRegistry& registry) {
  registry.Register("SoundManager", [](SceneObject& root) { root.AddComponent<SoundManager>(); });
}

void SoundManager::Init() {
  World* world = World::CurrentOrNull();
  if (!world || hasInit || instance || world->FindByName("SoundManager", true)) return;
  SceneObject* object = nullptr;
  if (world->templates().Find("SoundManager")) object = world->Instantiate("SoundManager");
  // Reached when no template is registered or when it produced no object.
  if (!object) {
    object = &world->CreateObject("SoundManager");
    object->AddComponent<SoundManager>();
  }
  object->SetName("SoundManager");
  hasInit = true;
}

void SoundManager::OnCreate() {
  // A second manager leaves before it touches the shared state, and isDuplicate_ keeps its
  // OnDestroy from resetting the flags of the first.
  if (instance && instance != this) {
    isDuplicate_ = true;
    world().Destroy(object());
    return;
  }
  hasInit = true;
  ClaimInstance(this);
  AudioMixer& mixer = AudioDevice::Instance().mixer();
  UIMixerGroup = mixer.FindGroup(AudioMixer::UI);
  defaultMixerGroup = mixer.FindGroup(AudioMixer::DEFAULT);
  duck1MixerGroup = mixer.FindGroup(AudioMixer::DUCK1);
  duck2MixerGroup = mixer.FindGroup(AudioMixer::DUCK2);
  duck3MixerGroup = mixer.FindGroup(AudioMixer::DUCK3);
  for (int i = 0; i < NUM_AUDIO_SOURCES; ++i) {
    SceneObject& child = world().CreateObject("AudioSource", &object());
    AudioSource& source = child.AddComponent<AudioSource>();
    source.playOnAwake = false;
    source.voice().SetDopplerLevel(0);
    audioSources[i] = &source;
  }
  object().MarkPersistent();
  Load(true);
}

void SoundManager::OnDestroy() {
  if (isDuplicate_ || instance != this) return;
  // The program's one manager is going (the end of a run or of a test's world): the next
  // world makes a fresh one.
  ReleaseInstance();
  hasInit = false;
  hasLoaded = false;
}

void SoundManager::Load(bool) {
  // Starts from empty because the old clip pointers may belong to clips that a reload has
  // replaced.
  sounds.clear();
  // The names are all there at once; a clip still rendering plays once it is done.
  for (const AudioClip* clip : ClipLibrary::Global().SoundsRendering()) sounds[SoundKey(clip->name)].push_back(clip);
  // Play compares this number with the library's to notice a reload.
  loadedGeneration_ = ClipLibrary::Global().soundsGeneration();
  hasLoaded = true;
}

MixerGroup* SoundManager::GetMixerGroup(int mixerGroup) const {
  switch (mixerGroup) {
    case UI: return UIMixerGroup;
    case DEFAULT: return defaultMixerGroup;
    case DUCK1: return duck1MixerGroup;
    case DUCK2: return duck2MixerGroup;
    case DUCK3: return duck3MixerGroup;
    default: return nullptr;
  }
}

void SoundManager::PlayRandomSound(std::string_view sound, Vec3 position, float volumeModifier, bool onlyIfOnScreen,
                                   int priority, int mixerGroup) {
  if (!hasInit) Init();
  // Without a current world Init creates nothing, and the sound is dropped without a message.
  if (!hasLoaded || !instance) return;
  instance->Play(sound, position, volumeModifier, onlyIfOnScreen, priority, mixerGroup);
}

// A lower number is more important. With all voices busy, a request at 128 takes over a voice at
// 200 but not one at 128 or 64. The first match in pool order wins, not the least important one,
// and null means the sound is skipped.
AudioSource* SoundManager::ChooseVoice(int priority) const {
  for (AudioSource* s : audioSources)
    if (s && !s->isPlaying()) return s;
  // Every voice is busy: take the first one playing something less important.
  for (AudioSource* s : audioSources)
    if (s && s->voice().priority() > priority) return s;
  return nullptr;
}

void SoundManager::Play(std::string_view sound, Vec3 position, float volumeModifier, bool onlyIfOnScreen,
                        int priority, int mixerGroup) {
  // The library's clips were replaced (a tool or a test reloading them): take the new ones.
  if (loadedGeneration_ != ClipLibrary::Global().soundsGeneration()) Load(true);
  auto it = sounds.find(sound);
  if (it == sounds.end() || it->second.empty()) {
    // Static, so a missing name is logged once per program run, not on each play.
    static std::set<std::string, std::less<>> reported;
    if (reported.find(sound) == reported.end()) {
      reported.emplace(sound);
      Log::Warning("SoundManager: no sound named " + std::string(sound));
    }
    return;
  }
  ScreenView view;
  bool haveView = static_cast<bool>(ScreenProvider());
  if (haveView) view = ScreenProvider()();
  if (onlyIfOnScreen && haveView) {
    // Only x is tested: a width of 20 with the camera at x = 5 accepts -5 to 15.
    float half = view.screenWidth * 0.5f;
    // Both edges count as on screen.
    if (position.x < view.cameraPosition.x - half || position.x > view.cameraPosition.x + half) return;
  }
  const auto& clips = it->second;
  const AudioClip* clip = clips[Random::Engine().Index(static_cast<int>(clips.size()))];
  // The sound takes the camera's depth, so only its x and y set it apart from the camera.
  Vec3 at{position.x, position.y, view.cameraPosition.z};
  AudioSource* source = ChooseVoice(priority);
  if (!source) return;
  source->object().SetPosition(at);
  Voice& v = source->voice();
  // The settings go in before Play because Voice::Start copies group, priority, volume and loop
  // into its request.
  v.SetOutputGroup(GetMixerGroup(mixerGroup));
  v.SetPriority(priority);
  v.SetVolume(volumeModifier);
  v.SetLoop(false);
  // Ends whatever a taken-over voice was playing before its clip is swapped.
  source->Stop();
  source->SetClip(clip);
  source->Play();
}

}  // namespace engine
