/*
 * Tests drive a CComics over the scene SComicScene builds: a layout of three panels, a document
 * with a Skip button, and resources for comic 0 created from XML. Each test builds the scene
 * inside RunRenderEngine and calls Play, which runs Load(0) and then Play. It then advances with
 * Update or Step and reads back what the comic left. That covers which panel the screen's layout
 * node shows, whether the comic is active, and its camera, animation controller, material and
 * replaceable texture. The kit's layout and document are added before kit.Start; the resources and
 * the comic's node come after it.
 */
#include "Src/Gui/PN_Comics.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Framework/App/ksEventArgs.h"
#include "Framework/App/ksInput.h"
#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Resources/ResourceTypes/ksResourceCamera.h"
#include "Framework/Resources/ResourceTypes/ksResourceTexture.h"
#include "Framework/Scene/ksAlphaTestMaterial.h"
#include "Framework/Scene/ksAnimatedNode.h"
#include "Framework/Scene/ksQuickNode.h"
#include "Fulcra/Render/TextureRecord.h"
#include "Fulcra/World/CAnimController.h"
#include "Fulcra/World/CViewCamera.h"
#include "Src/Gui/PN_GenericMenu.h"
#include "Src/Gui/PN_GuiItem.h"
#include "Src/Gui/PN_GuiResources.h"
#include "Src/Gui/PN_GuiScreen.h"
#include "Src/Gui/PN_Layout3DNode.h"
#include "Support/RenderEngine.h"
#include "Tests/Gui/MenuScreenKit.h"

using namespace Pannato;

namespace {

// Three panels, each a frame with its text, and the skip button's place.
SLayoutFile ComicLayout() {
  SLayoutFile file;
  file.resources = {{"Texture", "Checker", "DemoChecker", {}}};
  // Each panel is a sprite "root/N" drawn with the Checker texture, plus a child text
  // "root/N/text" whose text is the panel's number.
  for (const char* panel : {"1", "2", "3"}) {
    file.objects.push_back(LayoutObject("Sprite2D", (std::string("root/") + panel).c_str(), "Texture", "Checker"));
    SLayoutObjectRecord text = LayoutObject("Text", (std::string("root/") + panel + "/text").c_str());
    text.text = panel;
    file.objects.push_back(text);
  }
  // The Dummy the document's Skip item names as its Object, sized 0.3 by 0.1.
  SLayoutObjectRecord skip = LayoutObject("Dummy", "root/skip");
  skip.width = 0.3f, skip.height = 0.1f;
  file.objects.push_back(skip);
  return file;
}

// Comic 0 over the demo's arm, wave, flight, checker and walk frames.
struct SComicScene {
  SComicScene() {
    // Layout and document are registered under the names the Layout2D and Buffer resources below
    // load from.
    kit.AddLayout("ComicsLayout_0", ComicLayout());
    kit.AddDocument("Comics", "<Screen><GuiItem Name='Skip' Type='Button' Object='root/skip'/></Screen>");
    kit.Start();
    // Every name ends in _0, the comic Play loads. The four Char textures are the ones the avatar
    // picks: avatar 2 redirects to Char_3, avatar 1 to Char_2, and character 0 to Char_1.
    for (const char* xml : {"<Model Name='ComicsModel_0' FileName='DemoArm'/>",
                            "<Texture Name='ComicsCharReplaceable_0' FileName='DemoChecker'/>",
                            "<TextureJpt Name='Comics_0_Char_1' FileName='DemoWalk001'/>",
                            "<TextureJpt Name='Comics_0_Char_2' FileName='DemoWalk002'/>",
                            "<TextureJpt Name='Comics_0_Char_3' FileName='DemoWalk003'/>",
                            "<TextureJpt Name='Comics_0_Char_4' FileName='DemoWalk004'/>",
                            "<Anim Name='ComicsAnim_0' FileName='DemoArmWave' Type='Skeleton'/>",
                            "<Camera Name='ComicsCam_0' FileName='DemoFlight'/>",
                            "<Layout2D Name='ComicsLayout_0' FileName='App\\Gui\\ComicsLayout_0'/>",
                            "<Buffer Name='Comics' FileName='App\\Gui\\Comics.xml'/>"}) {
      kit.Create(xml);
    }
    comics = std::make_unique<CComics>();
    comics->CreateNode();
  }
  ~SComicScene() { comics.reset(); }

  void Play() {
    comics->Load(0);
    comics->Play();
  }
  // Whether the layout shows the panel's frame.
  bool PanelShown(const char* name) const {
    // Find is dereferenced unchecked, so the name must be an object of the comic's layout; its
    // index is what the layout node's visibility is kept by.
    const CGuiScreen& screen = *comics->GetFrame()->GetScreen();
    return screen.GetLayoutNode()->IsObjectVisible(uint32_t(screen.GetLayoutData()->Find(name)->m_nIndex));
  }
  void Step(float seconds) {
    // Advances in whole 0.5 s updates, rounding up to the next half second. The 0.01 slack keeps
    // float sums from adding one more: Step(11.5) runs 23 updates (t = 0 to 11.0) and Step(12)
    // runs 24.
    for (float t = 0.0f; t < seconds - 0.01f; t += 0.5f) comics->Update(0.5f);
  }
  bool NodeShown() const { return (comics->GetNode()->m_nFlags & Kestrom::SCENE_NODE_SHOWN) != 0; }

  CMenuScreenKit kit;
  std::unique_ptr<CComics> comics;
};

}  // namespace

// Panel 1 still shows after 11.5 s and panel 2 replaces it, with its text, at 12 s. Panel 3 shows
// at 24 s and the comic ends at 36 s. It then hides its frame and node, shows panel 1 again, and
// zeroes both the frame time and the camera phase.
TEST(ComicsGL, EachPanelStaysTwelveSecondsAndTheComicEndsAfterTheLast) {
  RunRenderEngine([] {
    SComicScene s;
    s.Play();
    EXPECT_TRUE(s.PanelShown("root/1"));
    EXPECT_TRUE(s.PanelShown("root/1/text"));
    EXPECT_FALSE(s.PanelShown("root/2"));
    s.Step(11.5f);
    EXPECT_TRUE(s.PanelShown("root/1"));
    s.Step(0.5f);
    EXPECT_TRUE(s.PanelShown("root/2"));
    EXPECT_FALSE(s.PanelShown("root/1"));
    EXPECT_FALSE(s.PanelShown("root/1/text"));
    s.Step(12.0f);
    EXPECT_TRUE(s.PanelShown("root/3"));
    EXPECT_TRUE(s.comics->IsActive());
    s.Step(12.0f);
    EXPECT_FALSE(s.comics->IsActive());
    EXPECT_FALSE(s.comics->GetFrame()->IsVisible());
    EXPECT_FALSE(s.NodeShown());
    EXPECT_TRUE(s.PanelShown("root/1")) << "ready for the next showing";
    EXPECT_FALSE(s.PanelShown("root/3"));
    EXPECT_EQ(s.comics->GetFrameTime(), 0.0f);
    EXPECT_EQ(s.comics->GetPhase(), 0.0f);
  });
}

// Read by the predicate bound to action 20 below. Setting it and then calling input.Update is how
// the test presses and releases the key.
bool g_bSpaceDown = false;

TEST(ComicsGL, ASkipShowsTheNextPanelAtOnceAndFlushesTheInput) {
  RunRenderEngine([] {
    SComicScene s;
    Kestrom::CInput& input = s.kit.Input();
    input.SetActionPredicate(20, [] { return g_bSpaceDown; });
    s.Play();
    s.Step(3.0f);
    // One press: the action reads as pressed after the input update, PollSkip must clear it, and
    // the release afterwards lets the next press count as new.
    const auto press = [&] {
      g_bSpaceDown = true;
      input.Update(0.0f);
      ASSERT_TRUE(input.IsActionPressed(20));
      s.comics->PollSkip();
      EXPECT_FALSE(input.IsActionPressed(20)) << "flushed";
      g_bSpaceDown = false;
      input.Update(0.0f);
    };
    press();
    // PollSkip only marks the skip; the next Update turns the page. Update(0) then shows panel 2
    // and drops the 3 s already spent on panel 1.
    EXPECT_TRUE(s.PanelShown("root/1")) << "until the next update";
    s.comics->Update(0.0f);
    EXPECT_TRUE(s.PanelShown("root/2"));
    EXPECT_EQ(s.comics->GetFrameTime(), 0.0f);
    press();
    s.comics->Update(0.0f);
    EXPECT_TRUE(s.PanelShown("root/3"));
    // A skip on the last panel ends the comic like its time running out, with panel 1 made ready
    // again.
    press();
    s.comics->Update(0.0f);
    EXPECT_FALSE(s.comics->IsActive());
    EXPECT_TRUE(s.PanelShown("root/1"));
  });
}

TEST(ComicsGL, TheSkipButtonEndsTheComicAtOnce) {
  RunRenderEngine([] {
    SComicScene s;
    s.Play();
    const int32_t skip = s.comics->GetFrame()->GetScreen()->GetItemId("Skip");
    // An id one past Skip's stands for any other item; the comic keeps playing.
    Kestrom::CIntEventArgs other(skip + 1);
    s.comics->HandleEvent({0, 0, -1, GUI_EVENT_PRESSED, &other});
    EXPECT_TRUE(s.comics->IsActive());
    Kestrom::CIntEventArgs pressed(skip);
    s.comics->HandleEvent({0, 0, -1, GUI_EVENT_PRESSED, &pressed});
    EXPECT_FALSE(s.comics->IsActive());
    EXPECT_FALSE(s.NodeShown());
    // The comic takes pressed events only, and the Skip item lists the comic's id among its
    // targets, which is how the button's press reaches HandleEvent.
    EXPECT_TRUE(s.comics->AcceptsType(GUI_EVENT_PRESSED));
    EXPECT_FALSE(s.comics->AcceptsType(GUI_EVENT_SHOWN));
    const std::vector<int32_t>& targets = s.comics->GetFrame()->GetScreen()->FindItem("Skip")->GetTargets();
    EXPECT_NE(std::find(targets.begin(), targets.end(), s.comics->GetId()), targets.end());
  });
}

TEST(ComicsGL, TheAnimationRestartsLoopedWhenPausedOrAtItsStart) {
  RunRenderEngine([] {
    SComicScene s;
    s.Play();
    // The model node's first controller is the wave animation; it starts paused, and Update
    // restarts it.
    CAnimController* controller = s.comics->GetModelNode()->GetController(0);
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->m_bPaused) << "bound stopped";
    controller->m_bLoop = false;
    s.comics->Update(0.1f);
    EXPECT_FALSE(controller->m_bPaused);
    EXPECT_TRUE(controller->m_bLoop);
    // A time of 0.5 and no pause mean the animation is running, so Update leaves its loop flag as
    // set.
    controller->m_fTime = 0.5f;
    controller->m_bLoop = false;
    s.comics->Update(0.1f);
    EXPECT_FALSE(controller->m_bLoop) << "a running animation is left alone";
    // Start pauses the controller and rewinds it to 0, the state the first Update restarts from.
    s.comics->Start();
    EXPECT_TRUE(controller->m_bPaused);
    EXPECT_EQ(controller->m_fTime, 0.0f);
  });
}

TEST(ComicsGL, TheCameraGlidesAlongTheFlightFromNearTen) {
  RunRenderEngine([] {
    SComicScene s;
    // The current camera's projection is set before Play; the comic's camera is expected to keep
    // that standard kind with near 10 and far 1000.
    GetCurrentCamera()->SetProjection(PROJECTION_STANDARD, 0.8f, 1.0f);
    s.Play();
    const CViewCamera& camera = *s.comics->GetCamera();
    EXPECT_EQ(camera.m_fNear, 10.0f);
    EXPECT_EQ(camera.m_fFar, 1000.0f);
    EXPECT_EQ(camera.GetKind(), PROJECTION_STANDARD);
    const CCameraSpline& spline = *LoadedCameraSpline("ComicsCam_0");
    ASSERT_GT(spline.GetSpeed(), 0.0f);
    // The phase advances by the spline's speed times the seconds, so this step moves it 0.25. Four
    // steps reach 1.0, which wraps to 0.
    const float step = 0.25f / spline.GetSpeed();
    s.comics->Update(step);
    EXPECT_NEAR(s.comics->GetPhase(), 0.25f, 1e-5f);
    const Vector4 eye = spline.GetEye(s.comics->GetPhase());
    EXPECT_NEAR(camera.GetEye().x, eye.x, 1e-4f);
    EXPECT_NEAR(camera.GetEye().z, eye.z, 1e-4f);
    EXPECT_FLOAT_EQ(camera.GetFov(), spline.GetTrack(0).m_fFov);
    for (int i = 0; i < 3; ++i) s.comics->Update(step);
    EXPECT_NEAR(s.comics->GetPhase(), 0.0f, 1e-4f) << "modulo 1";
    // The comic's node draws through an alpha-test material; the test expects a reference of 0x80
    // and function 7.
    const auto* material = dynamic_cast<const Kestrom::CAlphaTestMaterial*>(s.comics->GetNode()->GetMaterial());
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->m_nReference, 0x80);
    EXPECT_EQ(material->m_nAlphaFunction, 7u);
  });
}

TEST(ComicsGL, ThePlayedCookReplacesTheDrawnOneUntilUnload) {
  RunRenderEngine([] {
    SComicScene s;
    // Avatar 2 picks Char_3. Characters -1 and 4 lie outside Char_1 to Char_4 and leave the
    // redirect as it was.
    s.kit.m_Profile.m_nAvatar = 2;
    s.Play();
    TextureRecord* replaceable = s.comics->GetReplaceableTexture();
    ASSERT_NE(replaceable, nullptr);
    EXPECT_EQ(replaceable->m_pRedirect, ResidentJptTexture("Comics_0_Char_3"));
    for (int32_t character : {-1, 4}) {
      s.comics->ApplyCharacterTexture(character);
      EXPECT_EQ(replaceable->m_pRedirect, ResidentJptTexture("Comics_0_Char_3")) << character;
    }
    s.comics->ApplyCharacterTexture(0);
    EXPECT_EQ(replaceable->m_pRedirect, ResidentJptTexture("Comics_0_Char_1"));
    // Unload clears the redirect, drops the frame and unloads the replaceable texture. The record
    // is still read afterwards, so it outlives the resource's unload.
    s.comics->Unload();
    EXPECT_EQ(replaceable->m_pRedirect, nullptr);
    EXPECT_EQ(s.comics->GetFrame(), nullptr);
    EXPECT_FALSE(Kestrom::GetTextureResource(&s.kit.Resources(), "ComicsCharReplaceable_0")->IsLoaded());
  });
}

TEST(ComicsGL, WithoutACookNothingIsRedirectedAndAReloadIsClean) {
  RunRenderEngine([] {
    SComicScene s;
    s.Play();
    // With the profile's avatar as the kit leaves it, nothing is redirected; after avatar 1 is
    // set, a second Load redirects to Char_2.
    EXPECT_EQ(s.comics->GetReplaceableTexture()->m_pRedirect, nullptr);
    s.kit.m_Profile.m_nAvatar = 1;
    s.comics->Load(0);
    EXPECT_EQ(s.comics->GetReplaceableTexture()->m_pRedirect, ResidentJptTexture("Comics_0_Char_2"));
    EXPECT_FALSE(s.comics->IsActive()) << "a load shows nothing by itself";
    EXPECT_TRUE(s.PanelShown("root/1"));
  });
}

TEST(ComicsGL, RenderingGivesTheCurrentCameraBack) {
  RunRenderEngine([] {
    SComicScene s;
    s.Play();
    CViewCamera* current = GetCurrentCamera();
    // Render may switch to the comic's camera but must give back the one current before it.
    s.comics->Render();
    EXPECT_EQ(GetCurrentCamera(), current);
  });
}
