#pragma once

#include <cstdint>

#include "Fulcra/Core/CMemWatch.h"
#include "Src/Game/PN_AchievementAnnouncer.h"

namespace Kestrom {
class CSceneManager;
}

namespace Pannato {

class CTextBubble;

// Announces an awarded achievement: its title with a star for two seconds, then its reward
// for two seconds, each sliding down from the top of the screen and back. Main thread only.
class CAchievementBubble : public CMemWatch, public IAchievementAnnouncer {
 public:
  static constexpr float kPhaseLength = 2.0f;
  static constexpr uint32_t kTextSize = 256;

  // Makes and creates the bubbles "achievement bubble" and "achievement reward bubble" and
  // gives them to the scene's group "GUILevel2", which owns them from then on.
  void Init(Kestrom::CSceneManager& scene);
  // Gives the bubbles achievement n's texts (n from 0): its phrase "ACHIEVEMENTS<n + 1>"
  // after the star, and its reward from the game's statistics (0 without them) in the phrase
  // "ACHIEVEMENT_REWARD"; a phrase that is no format of one integer shows as it stands.
  void Show(int32_t achievement);
  // Starts the title, placed at once where its slide has it (or ends everything).
  void Start(bool start);
  void Update(float step);
  // Show, then Start.
  void AnnounceAchievement(int32_t achievement) override;

  bool IsActive() const { return m_bActive; }
  float GetTime() const { return m_fTime; }
  CTextBubble* GetTitleBubble() const { return m_pTitle; }
  CTextBubble* GetRewardBubble() const { return m_pReward; }
  const char* GetTitleText() const { return m_szTitle; }
  const char* GetRewardText() const { return m_szReward; }

 private:
  // The bubble shown (the reward's once it is active, else the title's) where the slide has
  // it at the time.
  void PlaceCurrent();

  CTextBubble* m_pTitle = nullptr;
  CTextBubble* m_pReward = nullptr;
  bool m_bActive = false;
  float m_fTime = 0.0f;
  char m_szTitle[kTextSize] = {};
  char m_szReward[kTextSize] = {};
};

}  // namespace Pannato
