#pragma once

#include <cstdint>
#include <memory>

#include "Fulcra/Core/CMemWatch.h"

namespace Pannato {

class CCookingManager;
class CCustomerManager;

// The screens the game and the menu drive, as they see them. Each screen class implements
// its interface; the states make them through one IScreenFactory, so that tests can give
// them recording fakes. "Closed" means not visible: the states wait for a screen they
// showed to hide itself. Main thread only.

// The end-of-day statistics.
class ILevelStatistics : public CMemWatch {
 public:
  // Builds the screen into the scene group "GUI", hidden.
  virtual void Load() = 0;
  // The day's money over its goal: 1 or more is a won day.
  virtual void SetRatio(float ratio) = 0;
  // The money the day was weighed on: the player's day money, which spending never takes
  // below 0.
  virtual void SetDayMoney(float money) = 0;
  // Fills the screen for the level (0..74) and shows it.
  virtual void Show(int32_t level) = 0;
  virtual void Update(float dt) = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual bool IsVisible() const = 0;
  // The count-up starts again from its beginning.
  virtual void ResetAnimationTime() = 0;
};

// The upgrade shop between two days.
class IUpgradeMenu : public CMemWatch {
 public:
  // The shop's tooltip bubble, once, before the first Load.
  virtual void CreateTextBubble() = 0;
  // The shop of environment 0..4; replaces the one loaded before.
  virtual void Load(int32_t environment) = 0;
  // Reads prices, levels and money again.
  virtual void Refresh() = 0;
  virtual void Show(bool visible) = 0;
  virtual void Update(float dt) = 0;
  virtual bool IsVisible() const = 0;
  virtual void StopTooltip() = 0;
};

// The pause menu. Its buttons raise requests that the game reads once a frame.
class IPauseMenu : public CMemWatch {
 public:
  // Builds the screen into the scene group "GUIPause", hidden.
  virtual void Load() = 0;
  virtual void Show(bool visible) = 0;
  virtual void Update(float dt) = 0;
  virtual bool IsVisible() const = 0;
  // Each answers whether its button was pressed since the last call, and clears it.
  virtual bool TakeMainMenuRequest() = 0;
  virtual bool TakeOptionsRequest() = 0;
  virtual bool TakeHelpRequest() = 0;
};

// The tutorial's hints during the first days.
class ITutorial : public CMemWatch {
 public:
  // Its arrow and render node; then the managers whose objects it points at.
  virtual void CreateArrow() = 0;
  virtual void SetManagers(CCookingManager* cooking, CCustomerManager* customers) = 0;
  // Starts a hint whose rule holds, once a serving frame.
  virtual void CheckHints() = 0;
  // In place of the managers' update while it runs.
  virtual void Update(float dt, float clock) = 0;
  // In place of the kitchen's pointer handling while it runs.
  virtual void PreRender() = 0;
  // Inactive, arrows hidden, its step left.
  virtual void Stop() = 0;
  virtual bool IsRunning() const = 0;
  // Whether the running step holds the day clock.
  virtual bool HoldsClock() const = 0;
};

// A screen that loads from a GUI document into a scene group and shows and hides.
class IGuiScreenPanel : public CMemWatch {
 public:
  virtual void Load(const char* document, const char* group) = 0;
  virtual void Show(bool visible) = 0;
  virtual void Update(float dt) = 0;
  virtual bool IsVisible() const = 0;
};

// The level selection: the game shows it into "GUI" after a day, the menu into its own group.
class ILevelSelection : public IGuiScreenPanel {
 public:
  static constexpr int32_t kNoLevel = -1;
  // Reads which levels are open and their results again.
  virtual void Refresh() = 0;
  // The chosen level (environment x 15 + position, 0..74) or kNoLevel; the choice is cleared.
  virtual int32_t TakeChosenLevel() = 0;
};

class IOptions : public IGuiScreenPanel {
 public:
  // The controls take the current volumes and screen mode.
  virtual void ReadSettings() = 0;
  // Whether the left mouse button is held: the sliders follow the pointer while it is.
  virtual void SetButtonHeld(uint8_t held) = 0;
  // Whether its OK was pressed since the last call; the request is cleared.
  virtual bool TakeOkRequest() = 0;
};

class IHelp : public IGuiScreenPanel {
 public:
  // Whether its OK was pressed since the last call; the request is cleared.
  virtual bool TakeOkRequest() = 0;
};

// The menu's language selection, which the menu's own flow never opens.
class ILanguageSelection : public IGuiScreenPanel {
 public:
  static constexpr int32_t kNoLanguage = -1;
  // The engine's language index chosen since the last ClearChoice, or kNoLanguage.
  virtual int32_t GetChosenLanguage() const = 0;
  virtual void ClearChoice() = 0;
};

// The achievements with the current profile's progress.
class IAchievements : public CMemWatch {
 public:
  // Builds the screen into its scene group "Achievements", hidden; replaces the one loaded before.
  virtual void Load() = 0;
  // The progress texts from the current profile again.
  virtual void RefreshProgress() = 0;
  virtual void Show(bool visible) = 0;
  virtual void Update(float dt) = 0;
  // Whether its OK was pressed since the last call; the request is cleared.
  virtual bool TakeOkRequest() = 0;
};

// The credits, page after page; after the last the first comes again. They stay until
// their back button hides them.
class ICredits : public IGuiScreenPanel {
 public:
  // Scrolling from the start again.
  virtual void Restart() = 0;
};

// The comic played between environments.
class IComics : public CMemWatch {
 public:
  // The node that draws the comic, in the scene group "Comics".
  virtual void CreateNode() = 0;
  // Comic n (0..5); Unload drops the one loaded.
  virtual void Load(int32_t comic) = 0;
  virtual void Unload() = 0;
  // From its first panel: playing, its frame and node shown.
  virtual void Play() = 0;
  // The loaded comic made ready for its next showing.
  virtual void Start() = 0;
  // The comic's replaceable character shows the chosen cook (0..3).
  virtual void ApplyCharacterTexture(int32_t avatar) = 0;
  virtual void Update(float dt) = 0;
  // Acts on a skip asked for since the last poll.
  virtual void PollSkip() = 0;
  virtual bool IsPlaying() const = 0;
};

// Makes the screens. Each is made after the game context exists; the caller owns it.
class IScreenFactory {
 public:
  virtual ~IScreenFactory() = default;
  virtual std::unique_ptr<ILevelStatistics> CreateLevelStatistics() = 0;
  virtual std::unique_ptr<IUpgradeMenu> CreateUpgradeMenu() = 0;
  virtual std::unique_ptr<IPauseMenu> CreatePauseMenu() = 0;
  virtual std::unique_ptr<ITutorial> CreateTutorial() = 0;
  virtual std::unique_ptr<ILevelSelection> CreateLevelSelection() = 0;
  virtual std::unique_ptr<IOptions> CreateOptions() = 0;
  virtual std::unique_ptr<IHelp> CreateHelp() = 0;
  virtual std::unique_ptr<IComics> CreateComics() = 0;
  virtual std::unique_ptr<ILanguageSelection> CreateLanguageSelection() = 0;
  virtual std::unique_ptr<IAchievements> CreateAchievements() = 0;
  virtual std::unique_ptr<ICredits> CreateCredits() = 0;
};

// The program's screens.
IScreenFactory& GetProgramScreens();

}  // namespace Pannato
