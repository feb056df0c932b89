// A 2,000-element resource list spread over four included lists, queued and created with
// resources that load nothing, against the XML parser reading the same bytes alone.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <tinyxml.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Framework/Resources/ksResourceManager.h"
#include "Framework/Resources/ksResourcesXMLLoader.h"
#include "Fulcra/Core/CVFS.h"
#include "Tests/Support/TestResources.h"

namespace {

// 4 parts of 500 give the 2,000 textures counted per iteration, with ids 0 to 1999.
const int kParts = 4;
const int kPerPart = 500;

// The lists in a temporary folder behind a loose file system, made at the first use.
class CBenchLists {
 public:
  CBenchLists() {
    char pattern[] = "/tmp/pannato-bench-XXXXXX";
    // mkdtemp fills in the pattern array in place, so on success it names the new folder.
    m_szFolder = mkdtemp(pattern) ? pattern : "/tmp";
    // Main.xml includes each part by its path below the folder, which is the loose file system's
    // root.
    std::string main = "<?xml version=\"1.0\"?>\n<Resources>\n  <Directory Path=\"App\\\" Load=\"False\"/>\n";
    for (int part = 0; part < kParts; ++part) {
      const std::string name = "Part" + std::to_string(part) + ".xml";
      main += "  <Include Value=\"Lists/" + name + "\"/>\n";
      std::string list = "<?xml version=\"1.0\"?>\n<Resources>\n";
      for (int i = 0; i < kPerPart; ++i) {
        const std::string id = std::to_string(part * kPerPart + i);
        // The id is part * 500 + i, so part 3's last entry is Texture1999, the name looked up
        // after each load.
        list += "  <Texture FileName=\"tex" + id + "\" Name=\"Texture" + id + "\"/>\n";
      }
      Write("Lists/" + name, list + "</Resources>\n");
    }
    Write("Lists/Main.xml", main + "</Resources>\n");

    // Archive mode is switched off so the VFS reads the loose files just written under the folder.
    CVFS::SetArchiveMode(false);
    m_pVfs = new CVFS("Content");
    m_pVfs->SetBigfilePathDx(m_szFolder.c_str());
    CVFS::SetGlobal(m_pVfs);
  }

  ~CBenchLists() {
    // The global is cleared before the VFS it points at is deleted.
    CVFS::SetGlobal(nullptr);
    delete m_pVfs;
    std::error_code ignored;
    std::filesystem::remove_all(m_szFolder, ignored);
  }

  // Filled by Write in write order, the four parts then Main, so the baseline parses all five
  // lists.
  std::vector<std::string> m_aTexts;  // every list's bytes

 private:
  void Write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(m_szFolder + "/" + path).parent_path());
    std::ofstream(m_szFolder + "/" + path, std::ios::binary) << text;
    m_aTexts.push_back(text);
  }

  std::string m_szFolder;
  CVFS* m_pVfs;
};

CBenchLists& Lists() {
  // Function-local static, built on the first call and destroyed at exit, so both benchmarks share
  // one folder and VFS.
  static CBenchLists lists;
  return lists;
}

void BM_ResourceList(benchmark::State& state) {
  // Called for its side effect: the lists and the global VFS must exist before the loader opens
  // Lists/Main.xml.
  Lists();
  for (auto _ : state) {
    // Making the manager and registering its loader stay outside the timed region, as does the
    // deletion below.
    state.PauseTiming();
    Kestrom::CResourceManager* manager = new Kestrom::CResourceManager();
    manager->AddLoader("Texture", new TestSupport::CTestLoader("Texture", "Textures\\", ".dds"));
    state.ResumeTiming();
    Kestrom::CResourcesXMLLoader loader(manager);
    loader.ClearPending();
    loader.LoadFile("Lists/Main.xml");
    loader.CreateResources(nullptr);
    // Reading the last texture's entry keeps the loaded result observed.
    benchmark::DoNotOptimize(manager->GetResource("Texture", "Texture1999"));
    state.PauseTiming();
    delete manager;
    state.ResumeTiming();
  }
  // Each iteration counts 4 * 500 = 2,000 resources.
  state.SetItemsProcessed(state.iterations() * kParts * kPerPart);
}

void BM_ResourceList_Baseline(benchmark::State& state) {
  const std::vector<std::string>& texts = Lists().m_aTexts;
  for (auto _ : state) {
    for (const std::string& text : texts) {
      TiXmlDocument document;
      // Parses each list on its own without following includes, so only the XML parsing of the
      // same bytes is timed.
      document.Parse(text.c_str());
      benchmark::DoNotOptimize(document.RootElement());
    }
  }
  state.SetItemsProcessed(state.iterations() * kParts * kPerPart);
}

}  // namespace

BENCHMARK(BM_ResourceList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResourceList_Baseline)->Unit(benchmark::kMillisecond);
