// What the menu draws of the profile screen in the real program over the demo content: the
// slots in the idle button's look, and the create window's panel only after a slot is clicked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Framework/App/ksRenderModule.h"
#include "Framework/Scene/ksSceneManager.h"
#include "Src/Gui/PN_GuiScreen.h"
#include "Src/Gui/PN_Menu.h"
#include "Src/Gui/PN_ProfileMenu.h"
#include "Support/ScriptedInput.h"
#include "Tests/Framework/Scene/SceneFrame.h"
#include "Tests/Game/GameKit.h"
#include "Tests/Gui/MenuProgram.h"
#include "Tools/ContentBuilder/Writers/DemoMenu.h"
#include "Tools/ContentBuilder/Writers/DemoTextures.h"

using Pannato::CMenu;

TEST(MenuPixels, TheSlotsShowTheIdleButtonAndTheCreatePanelOnlyAfterASlotIsClicked) {
  SGameFolders folders;
  ASSERT_EQ(TestSupport::RunEngine([](int) {
              CMenuProgram program;
              // The pointer away from the slots, which it would light.
              std::vector<SInputStep> steps = {MoveStep(1800.0f, 2296.0f)};
              WaitForTheMenu(steps);
              RunProgramFrames(program.m_Application, steps);
              const CMenu& menu = *program.m_States.m_pMenu;
              ASSERT_EQ(menu.GetCurrentScreen(), CMenu::SCREEN_PROFILES);
              const Kestrom::CLayout2D& layout = *menu.GetProfileMenu()->GetScreen()->GetLayoutData();
              Kestrom::CSceneManager& scene = *Kestrom::GetSceneManager();

              // Above the slot's name, inside its fill.
              const CBackBufferPixels list = DrawSceneFrame(scene);
              for (const char* slot : {"root/Profiles/slot1", "root/Profiles/slot2", "root/Profiles/slot3"}) {
                const uint32_t fill = PixelIn(list, layout, slot, 0.0f, 0.4f);
                EXPECT_TRUE(ColorsWithin(fill, Rgb(SButtonColours::kIdle), 1, false))
                    << slot << std::hex << " " << fill;
              }
              // The panel's lower left part, where the list puts nothing.
              const char* const panel = "root/CreateProfile/panel";
              const uint32_t ground = PixelIn(list, layout, panel, -0.4f, -0.4f);
              EXPECT_TRUE(ColorsWithin(ground, Rgb(SMenuColours::kBack), 1, false)) << std::hex << ground;

              steps.clear();
              Click(steps, OnScreen(0.0f, 0.4f));  // "profile1", empty
              RunProgramFrames(program.m_Application, steps);
              ASSERT_TRUE(menu.GetProfileMenu()->IsCreateMode());
              const uint32_t opened = PixelIn(DrawSceneFrame(scene), layout, panel, -0.4f, -0.4f);
              EXPECT_TRUE(ColorsWithin(opened, Rgb(SMenuColours::kPanel), 1, false)) << std::hex << opened;
            }),
            0);
}
