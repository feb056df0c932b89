/*
 * Drives the opening sign's model through its two banner tracks. Create loads everything and
 * builds the animated node. Show picks the picture by redirecting the replaceable texture, then
 * starts the banner in. Each Update moves to the banner out when the banner in reaches its end,
 * and hides the sign when the banner out reaches its end. The phase and the two track positions
 * are the state that GetProgress and SetProgress read and write. Until Create has built a node,
 * the other methods leave the model alone, so they may be called before it.
 */
#include "Src/Gui/PN_OpeningSign.h"

#include <string>

#include "Framework/Resources/ksLanguages.h"
#include "Framework/Scene/ksAnimatedNode.h"
#include "Fulcra/Math/Matrix4.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/TextureRecord.h"
#include "Fulcra/World/CModelInstance.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_GameSound.h"
#include "Src/Gui/PN_GuiResources.h"
#include "Src/Gui/PN_ObjectName.h"

namespace Pannato {

namespace {

const float kModelScale = 2.0f;
const float kLayUp = -1.5707964f;  // about x: the board's x-z plane faces the camera
const int32_t kTrackCount = 2;

// "OpeningSignTex_<kind><language>": the picture in the player's language, "OpeningSignTex_OpenDe".
SObjectName SignPictureName(const char* kind) {
  // The language's picture code, spelled with a capital first letter, is appended after the kind.
  const char* pictures = Kestrom::LanguageAt(g_nLanguageIndex).m_szPictures;
  const std::string language = Kestrom::SpellPictureCode(pictures, Kestrom::ESpelling::kCapitalFirst);
  return ObjectName("OpeningSignTex_%s%s", kind, language.c_str());
}

}  // namespace

COpeningSign::COpeningSign() : ISceneNode("opening sign") {}

COpeningSign::~COpeningSign() {
  if (m_pReplaceable) SetTextureRedirect(m_pReplaceable, nullptr);
  delete m_pNode;
}

void COpeningSign::Create() {
  m_pBannerIn = LoadedAnimation("BannerIn");
  m_pBannerOut = LoadedAnimation("BannerOut");
  m_pReplaceable = LoadedTexture("OpeningSignReplaceableTexture");
  m_pOpen = ResidentJptTexture(SignPictureName("Open").text);
  m_pClosed = ResidentJptTexture(SignPictureName("Closed").text);
  // Any earlier node is deleted first, so Create can run again without keeping the old one.
  delete m_pNode;
  m_pNode = new Kestrom::CAnimatedNode("opening sign", HeldModel("OpeningSign"), kTrackCount);
  CModelInstance& instance = *m_pNode->GetRenderObject();
  instance.m_Scale = {kModelScale, kModelScale, kModelScale, 0.0f};
  instance.m_Orientation = Matrix4::RotationX(kLayUp);
  // The track numbers equal the phase values, so a phase also names its track; SetProgress relies
  // on this.
  m_pNode->SetAnimation(kBannerIn, m_pBannerIn);
  m_pNode->SetAnimation(kBannerOut, m_pBannerOut);
}

void COpeningSign::Rewind(int32_t track) {
  // The position goes back to 0 before the track stops, so a later play starts from the beginning.
  m_pNode->SetTrackPosition(track, 0.0f);
  m_pNode->StopTrack(track);
}

void COpeningSign::Reset() {
  m_nPhase = kBannerIn;
  if (!m_pNode) return;
  Rewind(kBannerIn);
  Rewind(kBannerOut);
}

void COpeningSign::Show(bool closed) {
  m_nClosed = closed ? 1 : 0;
  // If the replaceable texture was never loaded, nothing is redirected and the model keeps its own
  // texture.
  if (m_pReplaceable) SetTextureRedirect(m_pReplaceable, closed ? m_pClosed : m_pOpen);
  ISceneNode::Show();
  StartBannerIn();
  if (closed) return;
  PlayGameSound(kOpenSound);
}

void COpeningSign::StartBannerIn() {
  m_nPhase = kBannerIn;
  if (!m_pNode) return;
  Rewind(kBannerOut);
  m_pNode->PlayAnimation(kBannerIn, false);
}

void COpeningSign::StartBannerOut() {
  m_nPhase = kBannerOut;
  if (!m_pNode) return;
  // Held where it ended, the banner in adds nothing: blended with it at equal weight, the
  // banner out would carry the sign only half way.
  m_pNode->StopTrack(kBannerIn);
  m_pNode->PlayAnimation(kBannerOut, false);
}

void COpeningSign::Update() {
  if (!(m_nFlags & Kestrom::SCENE_NODE_SHOWN) || !m_pNode) return;
  // When the banner in reaches its end, the banner out starts. When the banner out reaches its
  // end, the sign is hidden, and Update then does nothing until the sign is shown again.
  if (m_nPhase == kBannerIn && m_pNode->GetTrackPosition(kBannerIn) >= 1.0f) {
    StartBannerOut();
  } else if (m_nPhase == kBannerOut && m_pNode->GetTrackPosition(kBannerOut) >= 1.0f) {
    Hide();
  }
}

float COpeningSign::GetProgress() const {
  if (!m_pNode) return 0.0f;
  // With the banner in held at 1 and the banner out at 0.4 this gives 0.7. While the banner in
  // plays, the banner out sits rewound at 0, so halfway in gives 0.25.
  return (m_pNode->GetTrackPosition(kBannerIn) + m_pNode->GetTrackPosition(kBannerOut)) / 2;
}

void COpeningSign::SetProgress(float progress) {
  // This is the inverse of GetProgress for the current phase: 0.7 in phase 1 puts the banner out
  // at 1.4 - 1 = 0.4, and 0.25 in phase 0 puts the banner in at 0.5.
  if (m_pNode) m_pNode->SetTrackPosition(m_nPhase, 2 * progress - float(m_nPhase));
}

// The clock moves on as each frame begins, so a held sign is anchored again just before it is
// drawn.
void COpeningSign::Render() {
  if (!m_pNode) return;
  if (m_bHeld) m_pNode->HoldTracks();
  m_pNode->Render();
}

}  // namespace Pannato
