/*
 * Shows which avatar is stored, which one is being looked at and what is still locked. Each choice
 * goes through TournamentData, and UpdateAvatarSelection then redraws the whole menu from that
 * data and avatarToSelect, so no widget keeps a state of its own. The small display picture
 * follows the stored avatar, while the large picture and the texts follow the one being looked at.
 */
#include "game/screens/tournament/AvatarSelectMenu.h"

#include <cctype>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/hooks/Services.h"
#include "game/progress/TournamentData.h"
#include "game/screens/tournament/TournamentPortraits.h"

namespace veloria {

namespace {

using TD = TournamentData;

std::string Lower(std::string s) {
  // The cast to unsigned char matters: tolower has undefined behaviour for negative char values
  // other than EOF.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

void Show(engine::SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

}  // namespace

void ProfileDisplayPicture::OnEnable() {
  TD::Load();
  UpdateDisplayPicture();
}

void ProfileDisplayPicture::UpdateDisplayPicture() {
  if (profile) profile->sprite = tournament::AvatarSprite(TD::avatar);
}

void AvatarSelectMenu::OnEnable() {
  TD::Load();
  // Each opening starts from the stored avatar, so a locked one looked at earlier is forgotten.
  avatarToSelect = TD::avatar;
  UpdateAvatarSelection();
}

void AvatarSelectMenu::UpdateAvatarSelection() {
  for (const AvatarSelect& a : avatars) {
    const bool unlocked = TD::IsAvatarUnlocked(a.name);
    Show(a.selected, a.name == TD::avatar);
    Show(a.unlocked, unlocked);
    Show(a.padlock, !unlocked);
    Show(a.locked, !unlocked);
  }
  // Children are matched by name without regard to case, so a child called "Giant" also answers to
  // "giant".
  if (largeProfiles)
    for (engine::SceneObject* child : largeProfiles->children()) child->SetActive(Lower(child->name()) == Lower(avatarToSelect));
  const bool chinese = Services::Get().IsChinese();
  // A name without data leaves the earlier title, description and crowns in place.
  if (const TD::AvatarData* data = TD::GetAvatarData(avatarToSelect)) {
    if (profileTitle) profileTitle->SetText(chinese ? data->nameCh : data->name);
    if (profileDescription) profileDescription->SetText(chinese ? data->descriptionCh : data->description);
    if (requiredCrownsText) {
      // Reads as owned/required, such as "3/5", and is hidden once the total reaches the
      // requirement.
      requiredCrownsText->SetText(std::to_string(TD::TotalCrowns()) + "/" + std::to_string(data->crownsRequired));
      requiredCrownsText->object().SetActive(TD::TotalCrowns() < data->crownsRequired);
    }
  }
  if (okButton) okButton->SetInteractable(TD::IsAvatarUnlocked(avatarToSelect));
  if (displayPicture) displayPicture->UpdateDisplayPicture();
}

void AvatarSelectMenu::SelectAvatar(const std::string& name) {
  avatarToSelect = name;
  // Kept at once when it is unlocked; a locked one is only looked at.
  TD::SetAvatar(name);
  UpdateAvatarSelection();
}

void AvatarSelectMenu::LockInAvatar() {
  if (!TD::IsAvatarUnlocked(avatarToSelect)) return;
  TD::SetAvatar(avatarToSelect);
  UpdateAvatarSelection();
}

}  // namespace veloria
