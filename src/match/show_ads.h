#pragma once
// Asking for an advertisement: a "ShowAds" message from `from` to the scene's "GameObjectAds",
// whose behaviours decide whether one shows. Nothing when the scene has no such object.

#include "match/scene_contract.h"
#include "platform/core/behaviour.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

inline void requestAdvertisement(sw::Behaviour& from) {
  if (sw::SceneObject* ads = from.scene().find(names::kGameObjectAds))
    from.sendMessage(*ads, names::kShowAds);
}
