/*
 * Drives the XML resource list reader against a mounted test folder, loose or packed into an
 * archive. LoadFile queues resource elements and follows includes, directories, images and
 * conditions; CreateResources then turns the queue into resources. LoadList does both steps, and
 * LoadElement reads an element of another document. Directory elements set the base path and
 * defaults for later resources, and conditions gate their children on values set by SetCondition.
 * Each load is bounded in nesting depth, lists, bytes read and resources queued, and fatal errors
 * exit with a message naming the file.
 */
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <string>
#include <vector>

#include "Framework/Resources/ksLoadProgress.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Framework/Resources/ksResourcesXMLLoader.h"
#include "Fulcra/Program/LoadScreenLock.h"
#include "Support/SourceFile.h"
#include "Support/TestResources.h"
#include "Support/VfsFolder.h"

using Kestrom::CResourceBase;
using Kestrom::CResourceManager;
using Kestrom::CResourcesXMLLoader;
using TestSupport::CTestLoader;
using TestSupport::CTestResource;
using TestSupport::ResourceLog;

namespace {

// Writes where the progress record stood when each resource was made.
class CProgressLoader : public CTestLoader {
 public:
  CProgressLoader() : CTestLoader("Sound", "Sounds\\", ".ogg") {}

  CResourceBase* Create(const CStr& name, const CStr& fileName, const TiXmlElement* element, bool load,
                        bool explicitDir) override {
    // The global progress record is read before the base Create runs, so each entry shows the
    // count as it stood just before that resource was made.
    m_aFractions.push_back(Kestrom::g_LoadProgress.m_fFraction);
    m_aDone.push_back(Kestrom::g_LoadProgress.m_nDone);
    return CTestLoader::Create(name, fileName, element, load, explicitDir);
  }

  std::vector<float> m_aFractions;
  std::vector<uint32_t> m_aDone;
};

class ResourceList : public testing::Test {
 protected:
  ResourceList() { Reset(); }
  // g_LoadProgress is global, so its total is cleared for the tests that follow.
  ~ResourceList() override { Kestrom::g_LoadProgress.m_nTotal = 0; }

  // A fresh manager with the test types, and a fresh list reader over it.
  void Reset() {
    // The reader holds a pointer to the manager, so it is destroyed before that manager is
    // replaced.
    m_pLoader.reset();
    m_pManager = std::make_unique<CResourceManager>();
    m_pManager->AddLoader("Texture", new CTestLoader("Texture", "Textures\\", ".dds", &m_aLog));
    m_pManager->AddLoader("Model", new CTestLoader("Model", "Models\\", ".bmo", &m_aLog));
    m_pManager->AddLoader("Font", new CTestLoader("Font", "Fonts\\", ".fnt", &m_aLog));
    m_pLoader = std::make_unique<CResourcesXMLLoader>(m_pManager.get());
    // Clearing after the loaders are registered gives each test an empty log.
    m_aLog.clear();
  }

  // Reads one list and creates what it holds; the results, nulls included.
  std::vector<CResourceBase*> Create(const char* list) {
    // Drops entries left queued by an earlier LoadFile, so only this list's resources are created.
    m_pLoader->ClearPending();
    m_pLoader->LoadFile(list);
    return CreatePending();
  }

  std::vector<CResourceBase*> CreatePending() {
    CPtrList<CResourceBase> results;
    // Fills the list with one entry per queued element, in queue order, with null where nothing
    // was made.
    m_pLoader->CreateResources(&results);
    std::vector<CResourceBase*> made;
    for (CResourceBase* resource : results) made.push_back(resource);
    return made;
  }

  CTestResource* Find(const char* type, const char* name) const {
    return static_cast<CTestResource*>(m_pManager->GetResource(type, name));
  }

  std::string PathOf(const char* type, const char* name) const {
    CTestResource* resource = Find(type, name);
    return resource ? resource->GetPath().GetText() : "(none)";
  }

  CVfsFolder m_Folder;
  ResourceLog m_aLog;
  // Members are destroyed in reverse order of declaration, so m_pLoader goes before the manager it
  // refers to.
  std::unique_ptr<CResourceManager> m_pManager;
  std::unique_ptr<CResourcesXMLLoader> m_pLoader;
};

const char kMainList[] =
    "<R><Directory Path=\"App\\\" Load=\"False\"/><Texture FileName=\"a\" Name=\"A\"/>"
    "<Include Value=\"App/Configs/B.xml\"/>"
    "<Condition X=\"HI\"><Font FileName=\"f\" Name=\"F\"/></Condition></R>";

}  // namespace

TEST_F(ResourceList, IncludedListsAreQueuedFirstAndCreatedWhereTheyStand) {
  m_Folder.Add("App/Configs/A.xml", kMainList);
  m_Folder.Add("App/Configs/B.xml",
               "<B><Model FileName=\"b1\" Name=\"B1\"/><Texture FileName=\"b2\" Name=\"B2\"/></B>");
  m_Folder.Pack();
  for (bool archive : {false, true}) {
    m_Folder.Mount(archive);
    Reset();
    m_pLoader->LoadFile("App/Configs/A.xml");
    // Three elements are queued: A and the two from B.xml, but not the Font in the unset
    // condition. Nothing is created yet, so the Model type has no entries.
    EXPECT_EQ(m_pLoader->GetPendingCount(), 3u);
    EXPECT_EQ(m_pManager->GetTypeEntry("Model")->m_Resources.GetCount(), 0u);

    const std::vector<CResourceBase*> made = CreatePending();
    // Resources come out in the order their elements stand, with the included list's elements in
    // place of its Include element.
    EXPECT_EQ(made, (std::vector<CResourceBase*>{Find("Texture", "A"), Find("Model", "B1"), Find("Texture", "B2")}));
    EXPECT_EQ(PathOf("Texture", "A"), "App\\Textures\\a.dds");
    // The base path set in A.xml still applies inside B.xml.
    EXPECT_EQ(PathOf("Model", "B1"), "App\\Models\\b1.bmo");
    EXPECT_EQ(Find("Font", "F"), nullptr);
    EXPECT_EQ(m_pLoader->GetPendingCount(), 0u);
    EXPECT_TRUE(m_aLog.empty()) << "deferred files are not opened";
    // The group lists them newest first, as they were made.
    std::vector<CResourceBase*> group;
    for (CResourceBase* resource : *m_pManager->GetGroup("")) group.push_back(resource);
    EXPECT_EQ(group, (std::vector<CResourceBase*>{made[2], made[1], made[0]})) << archive;
  }
}

TEST_F(ResourceList, DirectoriesSetWhatFollowsThem) {
  m_Folder.Add("Textures/b.dds", "b");
  m_Folder.Add("Textures/c.dds", "c");
  // Each Directory replaces the defaults for the elements after it. Load="false" in lower case
  // does not stop loading, so C still loads. ExplicitDir="True" drops the type directory for D. A
  // Directory with no attributes leaves a null base and turns ExplicitDir off again, so E's path
  // starts with (null) and includes Textures\.
  m_Folder.Add("List.xml",
               "<R><Directory Path=\"One\\\" Load=\"False\"/><Texture FileName=\"a\" Name=\"A\"/>"
               "<Directory Path=\"\" Load=\"True\"/><Texture FileName=\"b\" Name=\"B\"/>"
               "<Directory Path=\"\" Load=\"false\"/><Texture FileName=\"c\" Name=\"C\"/>"
               "<Directory Path=\"Two\\\" ExplicitDir=\"True\"/><Texture FileName=\"d\" Name=\"D\" Load=\"False\"/>"
               "<Directory/><Texture FileName=\"e\" Name=\"E\" Load=\"False\"/></R>");
  m_Folder.Mount(false);
  Create("List.xml");
  EXPECT_EQ(PathOf("Texture", "A"), "One\\Textures\\a.dds");
  EXPECT_FALSE(Find("Texture", "A")->IsLoaded());
  EXPECT_EQ(Find("Texture", "B")->GetBytes(), "b");
  EXPECT_EQ(Find("Texture", "C")->GetBytes(), "c");
  EXPECT_EQ(PathOf("Texture", "D"), "Two\\d.dds");
  EXPECT_EQ(PathOf("Texture", "E"), "(null)Textures\\e.dds");
  // Every loader keeps the last base path.
  EXPECT_EQ(m_pManager->GetLoader("Font")->GetBasePath(), "(null)");
}

TEST_F(ResourceList, DefaultsOutliveTheListAndClearPending) {
  m_Folder.Add("First.xml",
               "<R><Directory Path=\"Base\\\" Load=\"False\" ExplicitDir=\"True\"/>"
               "<Texture FileName=\"a\" Name=\"A\"/></R>");
  m_Folder.Add("Second.xml", "<R><Texture FileName=\"c\" Name=\"C\"/></R>");
  m_Folder.Mount(false);
  m_pLoader->LoadFile("First.xml");
  // ClearPending drops the queued A. The base path, load flag and ExplicitDir set by First.xml
  // stay on the reader and shape C in the next list.
  m_pLoader->ClearPending();
  EXPECT_EQ(CreatePending(), std::vector<CResourceBase*>{});
  Create("Second.xml");
  EXPECT_EQ(Find("Texture", "A"), nullptr);
  EXPECT_EQ(PathOf("Texture", "C"), "Base\\c.dds");
  EXPECT_FALSE(Find("Texture", "C")->IsLoaded());
  EXPECT_EQ(m_pLoader->GetBasePath(), "Base\\");
  EXPECT_FALSE(m_pLoader->GetLoad());
  EXPECT_TRUE(m_pLoader->GetExplicitDir());
}

TEST_F(ResourceList, ImagesAndConditionsWithoutAttributesAreTransparent) {
  // Image elements, with or without attributes, and a Condition with no attributes read their
  // children as if they stood in the parent, at any depth.
  m_Folder.Add("List.xml",
               "<R><Directory Load=\"False\"/><Image Frame=\"1\"><Image><Texture FileName=\"i\" Name=\"I\"/></Image>"
               "<Condition><Model FileName=\"m\" Name=\"M\"/></Condition></Image>"
               "<Condition><Font FileName=\"f\" Name=\"F\"/></Condition></R>");
  m_Folder.Mount(false);
  EXPECT_EQ(Create("List.xml").size(), 3u);
  for (auto [type, name] : {std::pair{"Texture", "I"}, {"Model", "M"}, {"Font", "F"}}) {
    EXPECT_NE(Find(type, name), nullptr) << name;
  }
}

TEST_F(ResourceList, ConditionsReadTheirChildrenOnlyWhenEveryValueIsSet) {
  m_Folder.Add("B.xml", "<R><Model FileName=\"b\" Name=\"B\"/></R>");
  // A Condition is read when every attribute value names a condition that is set, compared without
  // regard to case. Attribute names don't matter: HI="X" fails because X is not set, and A="HI"
  // B="LOW" fails on LOW.
  struct {
    const char* condition;
    bool read;
  } const kCases[] = {
      {"<Condition X=\"HI\">", true},
      {"<Condition A=\"HI\" B=\"hi\">", true},
      {"<Condition A=\"HI\" B=\"LOW\">", false},
      {"<Condition HI=\"X\">", false},
      {"<Condition X=\"OFF\">", false},
  };
  for (const auto& c : kCases) {
    // An include in a skipped condition is never opened: Missing.xml would be fatal.
    m_Folder.Add("List.xml", std::string("<R><Directory Load=\"False\"/>") + c.condition +
                                 (c.read ? "<Include Value=\"B.xml\"/>" : "<Include Value=\"Missing.xml\"/>") +
                                 "<Texture FileName=\"t\" Name=\"T\"/></Condition></R>");
    m_Folder.Mount(false);
    Reset();
    // Condition names ignore case, and a later call replaces an earlier one, so OFF ends up unset
    // while hi stays set.
    m_pLoader->SetCondition("hi", true);
    m_pLoader->SetCondition("OFF", true);
    m_pLoader->SetCondition("off", false);
    Create("List.xml");
    EXPECT_EQ(Find("Texture", "T") != nullptr, c.read) << c.condition;
    EXPECT_EQ(Find("Model", "B") != nullptr, c.read) << c.condition;
  }
}

TEST_F(ResourceList, UnknownTypesAreReportedAndSkipped) {
  m_Folder.Add("B.xml", "<R/>");
  // Children of a Directory element are taken as resource elements. Include, Directory and Image
  // there are unknown types, each reported and given a null result, while the Texture and the Font
  // inside the Condition are made. Shader has no loader and is reported as well.
  m_Folder.Add("List.xml",
               "<R><Directory Path=\"\" Load=\"False\"><Include Value=\"B.xml\"/><Texture FileName=\"t\" Name=\"T\"/>"
               "<Directory Path=\"X\"/><Image/><Condition><Font FileName=\"f\" Name=\"F\"/></Condition></Directory>"
               "<Shader FileName=\"s\" Name=\"S\"/></R>");
  m_Folder.Mount(false);
  // With a loading screen marked present, the progress record counts all six elements, the unknown
  // ones included.
  g_LoadScreenLock.m_bScreenExists = true;
  testing::internal::CaptureStderr();
  const std::vector<CResourceBase*> made = Create("List.xml");
  const std::string reported = testing::internal::GetCapturedStderr();
  g_LoadScreenLock.m_bScreenExists = false;
  EXPECT_EQ(made,
            (std::vector<CResourceBase*>{nullptr, Find("Texture", "T"), nullptr, nullptr, Find("Font", "F"), nullptr}));
  EXPECT_EQ(Kestrom::g_LoadProgress.m_nTotal, 6u);
  EXPECT_EQ(Kestrom::g_LoadProgress.m_nDone, 6u);
  for (const char* message : {"Unknown resource type \"Include\" for \"(null)\"", "Unknown resource type \"Directory\"",
                              "Unknown resource type \"Image\"", "Unknown resource type \"Shader\" for \"S\""}) {
    EXPECT_NE(reported.find(message), std::string::npos) << message << " in " << reported;
  }
  // The empty Path leaves T without a base prefix.
  EXPECT_EQ(PathOf("Texture", "T"), "Textures\\t.dds");
}

TEST_F(ResourceList, DuplicatesGiveNullOrTheFirstResource) {
  // The second name differs from the first only in case, so it counts as a duplicate.
  m_Folder.Add(
      "List.xml",
      "<R><Directory Load=\"False\"/><Texture FileName=\"a\" Name=\"Dup\"/><Texture FileName=\"b\" Name=\"dup\"/></R>");
  m_Folder.Mount(false);
  testing::internal::CaptureStderr();
  const std::vector<CResourceBase*> first = Create("List.xml");
  ASSERT_EQ(first.size(), 2u);
  // Without reuse a duplicate yields null, and nothing is written to stderr for it.
  EXPECT_EQ(first[1], nullptr);
  // With reuse set, both elements return the resource already entered. The group still holds one
  // resource, and its path comes from the first element's a.
  m_pLoader->SetReuse(1);
  EXPECT_EQ(Create("List.xml"), (std::vector<CResourceBase*>{first[0], first[0]}));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(PathOf("Texture", "DUP"), "(null)Textures\\a.dds");
  EXPECT_EQ(m_pManager->GetGroup("")->GetCount(), 1u);
}

TEST_F(ResourceList, ProgressCountsEachResourceBeforeItIsMade) {
  CProgressLoader* sounds = new CProgressLoader();
  m_pManager->AddLoader("Sound", sounds);
  m_Folder.Add("List.xml",
               "<R><Directory Load=\"False\"/><Sound FileName=\"a\" Name=\"A\"/><Sound FileName=\"b\" Name=\"B\"/>"
               "<Sound FileName=\"c\" Name=\"C\"/><Sound FileName=\"d\" Name=\"D\"/></R>");
  m_Folder.Mount(false);
  g_LoadScreenLock.m_bScreenExists = true;
  Create("List.xml");
  g_LoadScreenLock.m_bScreenExists = false;
  // Each Sound is counted before it is created. With four elements the first sees 1 of 4, giving
  // 0.25, and the last sees 4 of 4, giving 1.0.
  EXPECT_EQ(sounds->m_aFractions, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
  EXPECT_EQ(sounds->m_aDone, (std::vector<uint32_t>{1, 2, 3, 4}));
  EXPECT_EQ(Kestrom::g_LoadProgress.m_nTotal, 4u);

  // Without a loading screen the record is left alone.
  Kestrom::g_LoadProgress.m_nDone = 77;
  // Emptying the unnamed group lets the second read create the same names again rather than hit
  // duplicates.
  m_pManager->DeleteResourceGroup("");
  Create("List.xml");
  EXPECT_EQ(Kestrom::g_LoadProgress.m_nDone, 77u);
}

TEST_F(ResourceList, ElementsOfOtherDocumentsAndWholeLists) {
  m_Folder.Add("Textures/a.dds", "a");
  m_Folder.Add("List.xml", "<R><Texture FileName=\"a\" Name=\"Listed\"/></R>");
  m_Folder.Mount(false);
  // LoadList reads and creates in one call. The default load flag is on, so the file's bytes are
  // read at once.
  m_pLoader->LoadList("List.xml");
  EXPECT_EQ(Find("Texture", "Listed")->GetBytes(), "a");

  TiXmlDocument layout;
  layout.Parse(
      "<Layout><Resources><Texture FileName=\"a\" Name=\"Embedded\"/><Texture FileName=\"a\" Name=\"Listed\"/>"
      "</Resources></Layout>");
  m_pLoader->SetReuse(1);
  m_pLoader->LoadFile("List.xml");  // cleared by LoadElement
  CPtrList<CResourceBase> results;
  results.PushBack(nullptr);
  // The results hold only what the element made: the leading null is gone and the list queued by
  // LoadFile is not created. With reuse, Listed returns the resource made earlier.
  m_pLoader->LoadElement(layout.RootElement()->FirstChildElement("Resources"), &results);
  std::vector<CResourceBase*> made;
  for (CResourceBase* resource : results) made.push_back(resource);
  EXPECT_EQ(made, (std::vector<CResourceBase*>{Find("Texture", "Embedded"), Find("Texture", "Listed")}));
}

TEST_F(ResourceList, AListMayBeIncludedTwiceOutsideACycle) {
  m_Folder.Add("B.xml", "<R><Texture FileName=\"b\" Name=\"B\"/></R>");
  // b.XML names B.xml again in another case. It is read a second time because it does not include
  // itself, but its B is then a duplicate, so the second result is null.
  m_Folder.Add("A.xml", "<R><Directory Load=\"False\"/><Include Value=\"B.xml\"/><Include Value=\"b.XML\"/></R>");
  m_Folder.Mount(false);
  const std::vector<CResourceBase*> made = Create("A.xml");
  EXPECT_EQ(made, (std::vector<CResourceBase*>{Find("Texture", "B"), nullptr}));
}

TEST_F(ResourceList, IncludesNestUpToSixteenDeep) {
  // L0 through L15 each include the next, which puts L16 sixteen includes below L0, the deepest
  // the reader accepts.
  for (int level = 0; level < 16; ++level) {
    m_Folder.Add("L" + std::to_string(level) + ".xml",
                 "<R><Include Value=\"L" + std::to_string(level + 1) + ".xml\"/></R>");
  }
  m_Folder.Add("L16.xml", "<R><Directory Load=\"False\"/><Texture FileName=\"t\" Name=\"Deepest\"/></R>");
  m_Folder.Mount(false);
  Create("L0.xml");
  EXPECT_NE(Find("Texture", "Deepest"), nullptr);
}

TEST_F(ResourceList, FatalErrorsNameTheFile) {
  // Deep/L0 to Deep/L16 each include the next, so Deep/L17 sits seventeen includes deep, one past
  // the limit.
  for (int level = 0; level < 17; ++level) {
    m_Folder.Add("Deep/L" + std::to_string(level) + ".xml",
                 "<R><Include Value=\"Deep/L" + std::to_string(level + 1) + ".xml\"/></R>");
  }
  m_Folder.Add("Deep/L17.xml", "<R/>");
  m_Folder.Add("App/Configs/A.xml", "<R><Include Value=\"App/Configs/B.xml\"/></R>");
  // B.xml includes A.xml again in another case and with backslashes. The cycle is still found, and
  // the message quotes the name as written.
  m_Folder.Add("App/Configs/B.xml", "<R><Include Value=\"app\\configs\\a.XML\"/></R>");
  m_Folder.Add("Self.xml", "<R><Include Value=\"Self.xml\"/></R>");
  m_Folder.Add("Broken.xml", "<R><Include Value=\"Bad/Inner.xml\"/></R>");
  m_Folder.Add("Bad/Inner.xml", "<R><Texture></R>");
  m_Folder.Add("Gone.xml", "<R><Include Value=\"Nowhere.xml\"/></R>");
  // An Include with no Value passes no name, which the message prints as (null).
  m_Folder.Add("NoValue.xml", "<R><Include/></R>");
  m_Folder.Mount(false);
  struct {
    const char* list;
    const char* message;
  } const kCases[] = {
      {"Missing.xml", "ksXmlRoutines\\.cpp\\([0-9]+\\): No such file: Missing\\.xml"},
      {"Gone.xml", "ksXmlRoutines\\.cpp\\([0-9]+\\): No such file: Nowhere\\.xml"},
      {"NoValue.xml", "ksXmlRoutines\\.cpp\\([0-9]+\\): No such file: \\(null\\)"},
      {"Broken.xml", "ksXmlRoutines\\.cpp\\([0-9]+\\): XML error in Bad/Inner\\.xml: "},
      {"Self.xml", "ksResourcesXMLLoader\\.cpp\\([0-9]+\\): Resource list Self\\.xml includes itself"},
      {"App/Configs/A.xml",
       "ksResourcesXMLLoader\\.cpp\\([0-9]+\\): Resource list app\\\\configs\\\\a\\.XML includes itself"},
      {"Deep/L0.xml", "ksResourcesXMLLoader\\.cpp\\([0-9]+\\): Resource lists nested deeper than 16: Deep/L17\\.xml"},
  };
  for (const auto& c : kCases) EXPECT_EXIT(Create(c.list), testing::ExitedWithCode(1), c.message) << c.list;
}

// Eight lists, each including the next eight times, would read millions of files; a load
// stops at its limit of list files, its limit of bytes read and its limit of queued
// resources, with a message naming the list it began with.
TEST_F(ResourceList, IncludeBombsStopAtTheLimitsOfOneLoad) {
  // Fully read, this would take 1 + 8 + 64 + ... + 8^8 lists, so the 1024-list limit stops it
  // partway down.
  for (int level = 0; level < 8; ++level) {
    std::string list = "<R>";
    for (int i = 0; i < 8; ++i) list += "<Include Value=\"Bomb/L" + std::to_string(level + 1) + ".xml\"/>";
    m_Folder.Add("Bomb/L" + std::to_string(level) + ".xml", list + "</R>");
  }
  m_Folder.Add("Bomb/L8.xml", "<R/>");
  std::string many = "<R><Directory Load=\"False\"/>";
  for (int i = 0; i < 1000; ++i) many += "<Texture FileName=\"t\" Name=\"T" + std::to_string(i) + "\"/>";
  m_Folder.Add("Wide/Many.xml", many + "</R>");
  std::string wide = "<R>";
  // Seventy copies of a thousand-element list would queue 70000 resources, past the 65536 limit.
  for (int i = 0; i < 70; ++i) wide += "<Include Value=\"Wide/Many.xml\"/>";
  m_Folder.Add("Wide/All.xml", wide + "</R>");
  // Lists of large resource elements: 6 MiB read at every include, or 17 MiB at once.
  const std::string large =
      "<R><Texture FileName=\"t\" Name=\"Large\" Padding=\"" + std::string(6 << 20, 'p') + "\"/></R>";
  m_Folder.Add("Large/Six.xml", large);
  std::string all = "<R>";
  // After two includes of the 6 MiB list the load has read more than 12582912 bytes, and the third
  // pushes it past 16777216. The message therefore names Large/Six.xml as the file being read.
  for (int i = 0; i < 3; ++i) all += "<Include Value=\"Large/Six.xml\"/>";
  m_Folder.Add("Large/All.xml", all + "</R>");
  // A single list of 17 << 20 = 17825792 bytes passes the limit on its own, so it is named both as
  // the start of the load and as the file being read.
  m_Folder.Add("Large/Seventeen.xml", "<R>" + std::string(17 << 20, ' ') + "</R>");
  m_Folder.Mount(false);
  struct {
    const char* list;
    const char* message;
  } const kCases[] = {
      {"Bomb/L0.xml",
       "ksResourcesXMLLoader\\.cpp\\([0-9]+\\): Resource lists include more than 1024 lists in one load: "
       "Bomb/L[0-9]\\.xml"},
      {"Wide/All.xml",
       "ksResourcesXMLLoader\\.cpp\\([0-9]+\\): Resource lists queue more than 65536 resources in one load: "
       "Wide/All\\.xml"},
      {"Large/All.xml",
       "ksResourcesXMLLoader\\.cpp\\([0-9]+\\): Resource lists read more than 16777216 bytes in one load: "
       "Large/All\\.xml \\(at Large/Six\\.xml\\)"},
      {"Large/Seventeen.xml",
       "Resource lists read more than 16777216 bytes in one load: Large/Seventeen\\.xml \\(at "
       "Large/Seventeen\\.xml\\)"},
  };
  for (const auto& c : kCases) EXPECT_EXIT(Create(c.list), testing::ExitedWithCode(1), c.message) << c.list;
  // Each load counts its own lists and bytes: loads below the limits, one after another, all read.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Create("Wide/Many.xml").size(), 1000u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Create("Large/Six.xml").size(), 1u);
}

TEST_F(ResourceList, TheDemoSystemListReadsLooseAndPacked) {
  // The list shipped with the demo content is read from the source tree, so this test follows
  // whatever that file holds.
  const std::string text = ReadSourceFile("Content/System/Configs/SystemResources.xml");
  ASSERT_FALSE(text.empty());
  m_Folder.Add("System/Configs/SystemResources.xml", text);
  m_Folder.Pack();
  for (bool archive : {false, true}) {
    m_Folder.Mount(archive);
    Reset();
    // The system list names scripts, so a Script loader is registered as well.
    m_pManager->AddLoader("Script", new CTestLoader("Script", "Scripts\\", ".lua", &m_aLog));
    m_pLoader->LoadList("System/Configs/SystemResources.xml");
    EXPECT_NE(m_pManager->GetResource("Font", "System"), nullptr) << archive;
    for (const char* script : {"Utils", "Math", "UserStartup", "AppStartup", "DefaultStartup"}) {
      EXPECT_NE(m_pManager->GetResource("Script", script), nullptr) << script;
    }
    for (const char* texture : {"SysMsg_CONT_Edge", "SysMsg_CONT_Center", "SysMsg_CONT_BatteryLow",
                                "SysMsg_CONT_NunchuckRequired", "SysMsg_CONT_ConnectionLost", "SysMsg_ExclamationSign",
                                "SysMsg_Fill", "SystemCursor", "SysMsg_BusyIndicatorPart"}) {
      EXPECT_NE(m_pManager->GetResource("Texture", texture), nullptr) << texture;
    }
    EXPECT_EQ(m_pManager->GetGroup("")->GetCount(), 21u) << archive;  // and the message box's six other textures
  }
}
