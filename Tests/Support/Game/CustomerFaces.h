#pragma once

// The faces a customer's model draws, for the tests that watch customers in play: a face
// draws when both its layout object and the model show it.

#include <string>
#include <vector>

#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Scene/ksSceneNode.h"
#include "Src/Game/PN_Customer.h"
#include "Src/Gui/PN_Layout3DNode.h"

inline const char* const kCustomerFaces[] = {"root/Happy", "root/Idle", "root/Angry"};

// The face a mood shows; none for a mood out of range.
inline std::string MoodFace(int32_t mood) {
  const bool known = mood >= Pannato::CCustomer::kMoodHappy && mood <= Pannato::CCustomer::kMoodAngry;
  return known ? kCustomerFaces[mood - Pannato::CCustomer::kMoodHappy] : "no face";
}

inline std::vector<std::string> DrawnFaces(const Pannato::CCustomer& customer) {
  std::vector<std::string> drawn;
  const Pannato::CLayout3DNode* model = customer.GetModelNode();
  const Kestrom::CLayout2D* layout = model ? model->GetLayoutData() : nullptr;
  if (!layout) return drawn;
  for (const char* face : kCustomerFaces) {
    const Kestrom::SLayoutObject* object = layout->Find(face);
    if (object && object->m_bVisible && model->IsObjectVisible(uint32_t(object->m_nIndex))) drawn.emplace_back(face);
  }
  return drawn;
}

// A customer on the screen: in play, its model shown.
inline bool IsCustomerShown(const Pannato::CCustomer& customer) {
  const Pannato::CLayout3DNode* model = customer.GetModelNode();
  return customer.m_bInPlay && model && (model->m_nFlags & Kestrom::SCENE_NODE_SHOWN);
}
