/*
 * Times reading a 64 MiB file through the virtual file system, once from an archive and once from
 * a loose folder, each against plain fread over the loose copy. A function-local static builds the
 * content the first time it is used. It writes the loose file, writes an archive that holds it
 * behind a small file, and opens the file through one CVFS of each kind. Each iteration seeks to
 * the start and reads in chunks of the benchmark's argument until Read returns zero. The static's
 * destructor closes the files, deletes both CVFS objects and removes the folder when the program
 * exits.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Fulcra/Core/CVFS.h"
#include "Tools/ContentBuilder/Writers/ArchiveWriter.h"

namespace {

// 64 << 20 is 67,108,864 bytes, and every benchmark here reports that many bytes per iteration.
const size_t kFileSize = 64u << 20;

// A 64 MiB file, loose and packed (behind a small file, so it starts off a block
// boundary as files in real archives do), in a temporary folder made at the first use.
class CBenchContent {
 public:
  CBenchContent() {
    // mkdtemp writes the created name over the XXXXXX in place; if it fails, /tmp is used.
    char pattern[] = "/tmp/pannato-bench-XXXXXX";
    m_szFolder = mkdtemp(pattern) ? pattern : "/tmp";
    const std::string content = m_szFolder + "/Content";
    std::vector<SArchiveFile> files = {{"a.txt", std::vector<uint8_t>(100, 'a')}, {"big.bin", {}}};
    files[1].m_aData.resize(kFileSize);
    // The byte depends on position, for example i = 2 gives 262, which truncates to 6.
    for (size_t i = 0; i < kFileSize; ++i) files[1].m_aData[i] = static_cast<uint8_t>(i * 131 + i / 4099);
    std::filesystem::create_directories(content);
    FILE* loose = fopen((content + "/big.bin").c_str(), "wb");
    if (loose) {
      fwrite(files[1].m_aData.data(), 1, kFileSize, loose);
      fclose(loose);
    }
    SArchiveImage image;
    std::string error;
    // Failures are only printed and construction goes on; a failed Open then leaves a null file,
    // and ReadThroughVFS skips with "no file".
    if (!BuildArchive(files, SArchiveOptions(), image, error) ||
        !WriteArchive(image, CPkfTable::kFirstVersion, content, error)) {
      fprintf(stderr, "CVFSBench: %s\n", error.c_str());
    }

    // The static archive mode is set to true for the archive's construction and Open, to false for
    // the loose one's, and is left true afterwards.
    CVFS::SetArchiveMode(true);
    m_pArchive = new CVFS(content.c_str());
    m_pPackedFile = m_pArchive->Open("big.bin", EContentKind::Picture);
    CVFS::SetArchiveMode(false);
    m_pLoose = new CVFS("Content");
    m_pLoose->SetBigfilePathDx(content.c_str());
    m_pLooseFile = m_pLoose->Open("big.bin", EContentKind::Picture);
    CVFS::SetArchiveMode(true);
  }

  ~CBenchContent() {
    // Each file is closed through the CVFS that opened it, before that CVFS is deleted.
    m_pArchive->Close(m_pPackedFile);
    m_pLoose->Close(m_pLooseFile);
    delete m_pArchive;
    delete m_pLoose;
    std::error_code ignored;
    std::filesystem::remove_all(m_szFolder, ignored);
  }

  std::string m_szFolder;
  CVFS* m_pArchive;
  CVFS* m_pLoose;
  SVFSFile* m_pPackedFile;
  SVFSFile* m_pLooseFile;
};

CBenchContent& Content() {
  static CBenchContent content;
  return content;
}

void ReadThroughVFS(benchmark::State& state, CVFS& vfs, SVFSFile* file) {
  const uint32_t chunk = static_cast<uint32_t>(state.range(0));
  std::vector<char> buffer(chunk);
  if (!file) state.SkipWithError("no file");
  for (auto _ : state) {
    // Seeking back to zero makes every iteration read the whole file.
    vfs.Seek(file, 0);
    size_t total = 0;
    while (const uint32_t got = vfs.Read(file, buffer.data(), chunk, false)) total += got;
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}

// Plain buffered reads of the same bytes.
void ReadWithFread(benchmark::State& state) {
  const size_t chunk = static_cast<size_t>(state.range(0));
  std::vector<char> buffer(chunk);
  // Both baselines read the loose copy.
  FILE* file = fopen((Content().m_szFolder + "/Content/big.bin").c_str(), "rb");
  if (!file) state.SkipWithError("no file");
  for (auto _ : state) {
    rewind(file);
    size_t total = 0;
    while (const size_t got = fread(buffer.data(), 1, chunk, file)) total += got;
    benchmark::DoNotOptimize(total);
  }
  if (file) fclose(file);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}

void BM_VFSArchiveRead(benchmark::State& state) {
  ReadThroughVFS(state, *Content().m_pArchive, Content().m_pPackedFile);
}
void BM_VFSLooseRead(benchmark::State& state) { ReadThroughVFS(state, *Content().m_pLoose, Content().m_pLooseFile); }
void BM_VFSArchiveRead_Baseline(benchmark::State& state) { ReadWithFread(state); }
void BM_VFSLooseRead_Baseline(benchmark::State& state) { ReadWithFread(state); }

}  // namespace

// The chunk sizes are 8,192 and 1,048,576 bytes.
BENCHMARK(BM_VFSArchiveRead)->Arg(8 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VFSArchiveRead_Baseline)->Arg(8 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VFSLooseRead)->Arg(8 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VFSLooseRead_Baseline)->Arg(8 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
