/*
 * Exercises the resource manager's registry. Resources are entered by type and name under that
 * type's loader and into a named group, and looked up without regard to case. They are destroyed
 * one at a time, by group, or all at once when the manager is deleted. The fixture registers
 * Texture and Sound loaders that write into one shared log, so tests read the order of destroy and
 * loader-delete events from it. Fatal misuse is checked in a separate death test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Framework/Resources/ksResourceManager.h"
#include "Support/TestResources.h"

using Kestrom::CResourceBase;
using Kestrom::CResourceManager;
using TestSupport::CTestLoader;
using TestSupport::CTestResource;
using TestSupport::ResourceLog;

namespace {

class ResourceManager : public testing::Test {
 protected:
  // Both loaders and every resource the fixture makes share m_aLog, so one vector records destroy
  // events and loader deletions in the order they happen.
  ResourceManager() {
    m_pManager->AddLoader("Texture", new CTestLoader("Texture", "Textures\\", ".dds", &m_aLog));
    m_pManager->AddLoader("Sound", new CTestLoader("Sound", "Sounds\\", ".ogg", &m_aLog));
  }
  // A test that deletes the manager itself sets the pointer to null, and deleting null does
  // nothing.
  ~ResourceManager() override { delete m_pManager; }

  // A resource entered under its path as name, in the current group.
  CTestResource* Add(const char* type, const char* name) {
    CTestResource* resource = New(type, name);
    m_pManager->AddResource(type, name, resource);
    return resource;
  }
  // Makes a resource without entering it, so a test can choose its group or keep it out of the
  // manager.
  CTestResource* New(const char* type, const char* path) { return new CTestResource(path, type, &m_aLog); }

  // Keeps only the destroy events and cuts off the eight-character prefix, so tests compare bare
  // names in destruction order.
  std::vector<std::string> Destroyed() const {
    std::vector<std::string> destroyed;
    for (const std::string& event : m_aLog) {
      if (event.rfind("destroy ", 0) == 0) destroyed.push_back(event.substr(8));
    }
    return destroyed;
  }

  ResourceLog m_aLog;
  // Built in the member initializer, so the constructor body can already register loaders on it.
  CResourceManager* m_pManager = new CResourceManager();
};

}  // namespace

TEST_F(ResourceManager, NamesAndTypesIgnoreCase) {
  CTestResource* logo = Add("Texture", "MenuLogo");
  EXPECT_EQ(m_pManager->GetResource("texture", "menulogo"), logo);
  EXPECT_EQ(m_pManager->GetResource("TEXTURE", "MENULOGO"), logo);
  EXPECT_EQ(m_pManager->GetLoader("sound")->GetTypeName(), "Sound");
  // Names are stored as an upper-case key. A resource added with no group argument lands in the
  // group whose key is empty.
  EXPECT_STREQ(logo->GetNameKey(), "MENULOGO");
  EXPECT_STREQ(logo->GetGroupKey(), "");
}

TEST_F(ResourceManager, UnregisteredTypesAndNamesFindNothingAndDeleteNothing) {
  Add("Texture", "Logo");
  EXPECT_EQ(m_pManager->GetResource("Model", "Logo"), nullptr);
  EXPECT_EQ(m_pManager->GetResource("Sound", "Logo"), nullptr);
  EXPECT_EQ(m_pManager->GetResource("Texture", "Other"), nullptr);
  EXPECT_EQ(m_pManager->GetLoader("Model"), nullptr);
  EXPECT_EQ(m_pManager->GetTypeEntry("Model"), nullptr);

  // Neither resource is in the manager: Model has no loader, and t was never added. DeleteResource
  // destroys neither, so the test deletes both itself.
  CTestResource* foreignType = New("Model", "m");
  CTestResource* neverEntered = New("Texture", "t");
  m_pManager->DeleteResource(foreignType);
  m_pManager->DeleteResource(neverEntered);
  EXPECT_TRUE(Destroyed().empty());
  delete foreignType;
  delete neverEntered;
}

TEST_F(ResourceManager, ABaseResourceIsDeletedUnderTheTypeNull) {
  // A bare CResourceBase reports a null type name, so the test registers a loader under (null) to
  // enter and delete it there.
  m_pManager->AddLoader("(null)", new CTestLoader("(null)", "", ""));
  CResourceBase* plain = new CResourceBase("p");
  EXPECT_TRUE(plain->IsLoaded());
  EXPECT_EQ(plain->GetTypeName(), nullptr);
  m_pManager->AddResource("(null)", "Plain", plain);
  EXPECT_EQ(m_pManager->GetResource("(null)", "plain"), plain);
  m_pManager->DeleteResource(plain);
  EXPECT_EQ(m_pManager->GetResource("(null)", "plain"), nullptr);
}

TEST_F(ResourceManager, AGroupIsDestroyedNewestFirstAndOnlyOnce) {
  m_pManager->SetCurrentGroup("StateResources");
  Add("Texture", "a");
  Add("Sound", "b");
  Add("Texture", "c");
  ASSERT_NE(m_pManager->GetGroup("stateresources"), nullptr);
  EXPECT_EQ(m_pManager->GetGroup("StateResources")->GetCount(), 3u);

  m_pManager->DeleteResourceGroup("StateResources");
  // Destruction runs from the newest member to the oldest: c was added last and goes first.
  EXPECT_EQ(Destroyed(), (std::vector<std::string>{"c", "b", "a"}));
  EXPECT_EQ(m_pManager->GetGroup("StateResources"), nullptr);
  for (const char* name : {"a", "c"}) EXPECT_EQ(m_pManager->GetResource("Texture", name), nullptr) << name;
  EXPECT_EQ(m_pManager->GetResource("Sound", "b"), nullptr);

  // A group already deleted and a group never made both destroy nothing, so the count stays at
  // three.
  m_pManager->DeleteResourceGroup("StateResources");
  m_pManager->DeleteResourceGroup("NeverMade");
  EXPECT_EQ(Destroyed().size(), 3u);
}

TEST_F(ResourceManager, DeletingTheLastMemberRemovesTheGroup) {
  m_pManager->SetCurrentGroup("Level");
  CTestResource* first = Add("Texture", "first");
  CTestResource* second = Add("Sound", "second");
  // Deleting one member shrinks the group, and deleting its last member removes the group itself.
  m_pManager->DeleteResource(first);
  EXPECT_EQ(m_pManager->GetGroup("Level")->GetCount(), 1u);
  EXPECT_EQ(m_pManager->GetResource("Texture", "first"), nullptr);
  m_pManager->DeleteResource(second);
  EXPECT_EQ(m_pManager->GetGroup("Level"), nullptr);
  EXPECT_EQ(Destroyed(), (std::vector<std::string>{"first", "second"}));
}

TEST_F(ResourceManager, TheUnnamedGroupOutlivesTheStateGroup) {
  CTestResource* system = Add("Texture", "System");
  m_pManager->SetCurrentGroup("StateResources");
  Add("Texture", "State");
  // An explicit empty group argument puts Kept in the unnamed group even though StateResources is
  // current, so it survives that group's deletion along with System.
  m_pManager->AddResource("Sound", "Kept", New("Sound", "Kept"), "");
  m_pManager->DeleteResourceGroup("StateResources");
  EXPECT_EQ(m_pManager->GetResource("Texture", "System"), system);
  EXPECT_NE(m_pManager->GetResource("Sound", "Kept"), nullptr);
  EXPECT_EQ(m_pManager->GetGroup("")->GetCount(), 2u);
  EXPECT_EQ(Destroyed(), std::vector<std::string>{"State"});
}

// AddResource doesn't check names: each deletion removes the entry of the resource it
// destroys, so no entry is left on a destroyed one whichever goes first.
TEST_F(ResourceManager, ANameEnteredTwiceKeepsNoEntryOnADestroyedResource) {
  for (bool firstGoesFirst : {true, false}) {
    CTestResource* first = Add("Texture", "Twice");
    CTestResource* second = Add("Texture", "Twice");
    EXPECT_EQ(m_pManager->GetResource("Texture", "Twice"), first);
    m_pManager->DeleteResource(firstGoesFirst ? first : second);
    EXPECT_EQ(m_pManager->GetResource("Texture", "Twice"), firstGoesFirst ? second : first);
    m_pManager->DeleteResource(firstGoesFirst ? second : first);
    EXPECT_EQ(m_pManager->GetResource("Texture", "Twice"), nullptr);
    EXPECT_EQ(m_pManager->GetTypeEntry("Texture")->m_Resources.GetCount(), 0u);
  }
  m_pManager->SetCurrentGroup("StateResources");
  Add("Texture", "Twice");
  Add("Texture", "Twice");
  m_pManager->DeleteResourceGroup("StateResources");
  EXPECT_EQ(m_pManager->GetTypeEntry("Texture")->m_Resources.GetCount(), 0u);
}

TEST_F(ResourceManager, DestructionDestroysEveryResourceOnceBeforeAnyLoader) {
  Add("Texture", "t1");
  Add("Sound", "s1");
  m_pManager->SetCurrentGroup("StateResources");
  Add("Texture", "t2");
  m_pManager->AddResource("Sound", "s2", New("Sound", "s2"), "Other");
  delete m_pManager;
  m_pManager = nullptr;
  // Resources are destroyed type by type, in the order the loaders were added, whatever their
  // group. Within a type they go in the order entered. The loaders are deleted only after that, in
  // registration order.
  EXPECT_EQ(m_aLog, (std::vector<std::string>{"destroy t1", "destroy t2", "destroy s1", "destroy s2",
                                              "delete loader Texture", "delete loader Sound"}));
}

TEST_F(ResourceManager, SecondLoaderOfATypeIsNeverReached) {
  CTestLoader* second = new CTestLoader("Texture", "Other\\", ".png");
  // Type names match without regard to case, so texture names the existing Texture entry and
  // lookups keep returning the first loader.
  m_pManager->AddLoader("texture", second);
  EXPECT_NE(m_pManager->GetLoader("Texture"), second);
  EXPECT_EQ(m_pManager->GetLoader("Texture")->GetDirectory(), "Textures\\");
}

TEST(ResourceManagerDeath, FatalMisuse) {
  CResourceBase plain("p");
  // A base resource can't be loaded or unloaded: each call ends the process with code 1 and a
  // message naming the source file.
  EXPECT_EXIT(plain.Load(), testing::ExitedWithCode(1), "ksResourceBase\\.cpp\\([0-9]+\\): Not supported");
  EXPECT_EXIT(plain.Unload(), testing::ExitedWithCode(1), "ksResourceBase\\.cpp\\([0-9]+\\): Not supported");
  CResourceManager manager;
  // With no loader registered, adding a resource ends the process with a message naming both the
  // type and the resource.
  EXPECT_EXIT(manager.AddResource("Model", "Chair", new CResourceBase("c")), testing::ExitedWithCode(1),
              "ksResourceManager\\.cpp\\([0-9]+\\): Unknown resource type \"Model\" for \"Chair\"");
}
