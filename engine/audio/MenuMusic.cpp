#include "engine/audio/MenuMusic.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

AudioSource* MenuMusic::Source() const { return GetComponent<AudioSource>(); }

void MenuMusic::Remove() {
  if (AudioSource* s = Source()) s->Stop();
  ReleaseInstance();
  world().Destroy(object());
}

void MenuMusic::RemoveCurrent() {
  if (instance) instance->Remove();
}

void MenuMusic::OnStart() {
  // The same track already plays from an earlier menu: keep that one, so it never restarts.
  if (instance && instance != this) {
    AudioSource* theirs = instance->Source();
    AudioSource* ours = Source();
    if (theirs && ours && theirs->isPlaying() && theirs->clip() && ours->clip() &&
        theirs->clip()->name == ours->clip()->name) {
      if (ours) ours->Stop();
      world().Destroy(object());
      return;
    }
  }
  // A different track takes over: the old one goes, or both would play over each other in
  // the menus they share.
  if (instance && instance != this) instance->Remove();
  ClaimInstance(this);
  if (!object().parent()) object().MarkPersistent();
}

void MenuMusic::OnSceneLoaded(const std::string& sceneName) {
  if (std::find(keepInScenes.begin(), keepInScenes.end(), sceneName) == keepInScenes.end()) Remove();
}

}  // namespace engine
