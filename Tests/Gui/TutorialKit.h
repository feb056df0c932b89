#pragma once

// The demo kitchen's day with the tutorial over it, driven frame by frame as the game drives
// it: the pointer and the main button set, the tutorial's pointer pass, then its update while
// it runs (else the kitchen's and the customers'), its rules, and the day clock unless a step
// holds it. The shared text bubble is the context's.

#include <initializer_list>
#include <string>

#include "Src/Game/PN_Customer.h"
#include "Src/Game/PN_CustomerManager.h"
#include "Src/Gui/PN_TextBubble.h"
#include "Src/Gui/PN_Tutorial.h"
#include "Support/SourceFile.h"
#include "Tests/Game/CookingKit.h"

// The tutorial's own kitchen over the first demo kitchen's layouts, a day for each thing it
// teaches, with two fries trays only.
struct STutorialFixture {
  enum EDay : int32_t {
    kHamburger,
    kSalad,
    kCola,
    kHotdogBread,
    kFries,
    kKetchup,
    kHam,
    kNuts,
    kHamburgerWithoutBread,
    kColaAndHotdogBread
  };
  static std::string File() { return ReadSourceFile("Tests/Gui/Fixtures/TutorialKitchen.xml"); }
};

struct STutorialKitchen : SCookingKitchen {
  static constexpr float kFrame = 0.25f;

  // A day of the first demo kitchen, or of the environment file given in its place.
  explicit STutorialKitchen(int32_t day, const std::string& environment = {}) : SCookingKitchen(day, environment) {
    bubble.Create();
    Pannato::CContext::Get()->m_pTextBubble = &bubble;
    customers.ResetDay();
    customers.SetArrivalLimit(100);
    tutorial.CreateArrow();
    tutorial.SetManagers(&manager, &customers);
  }
  ~STutorialKitchen() { Pannato::CContext::Get()->m_pTextBubble = nullptr; }

  // Every rule but the one starting at that step has run before.
  void OnlyRule(int32_t firstStep) {
    for (const auto& rule : Pannato::CTutorial::StartRules())
      profile.m_abTutorialSeen[rule.m_nSeenStep] = rule.m_nStep != firstStep;
  }

  void GameFrame(const Vector4& pointer, bool down = false, float dt = kFrame) {
    Pannato::g_PointerPosition = pointer;
    Press(Pannato::CCookingManager::kMainAction, down);
    tutorial.PreRender();
    if (tutorial.IsRunning()) {
      tutorial.Update(dt, clock);
    } else {
      manager.ReadInput();
      manager.UpdateHoveredSlot(false);
      manager.Update(dt);
      customers.Update(dt, clock);
    }
    tutorial.CheckHints();
    if (!tutorial.HoldsClock()) clock += dt;
  }
  void GameClick(const Vector4& pointer) { GameFrame(pointer, true); }
  // Frames with the pointer nowhere in particular.
  void Wait(int frames) {
    for (int i = 0; i < frames; ++i) GameFrame({5.0f, 5.0f, 0.0f, 0.0f});
  }

  Pannato::CCustomer* First() const {
    const auto& present = customers.GetPresentCustomers();
    return present.empty() ? nullptr : present.front();
  }
  Vector4 ArrowPlace() const { return tutorial.GetArrow()->GetPosition(); }
  bool ArrowShown() const { return IsShown(*tutorial.GetArrow()); }

  Pannato::CCustomerManager customers{&events};
  Pannato::CTextBubble bubble{"text bubble"};
  Pannato::CTutorial tutorial{&scene};
  float clock = 0.0f;
};
