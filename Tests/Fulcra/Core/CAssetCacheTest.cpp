/*
 * Exercises CAssetCache, a stack of opened asset cache files found in the virtual file system.
 * Each Open pushes a level, found or not. Reads come from the innermost level, and Close pops back
 * to the outer one. A cache file name is derived from the asset name. Bad nesting or a cache file
 * that ends too early is fatal.
 */
#include <gtest/gtest.h>

#include <string>

#include "Fulcra/Core/CAssetCache.h"
#include "Fulcra/Core/CVFS.h"
#include "Fulcra/Core/Error.h"
#include "Support/VfsFolder.h"

namespace {

// Builds little-endian bytes as the cache files store them; U16(6) gives 0x06 0x00, and U32 puts
// the low half first.
std::string U16(uint16_t value) { return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)}; }
std::string U32(uint32_t value) { return U16(static_cast<uint16_t>(value)) + U16(static_cast<uint16_t>(value >> 16)); }

// Prefix of fatal messages raised while reading through the VFS.
const char kFatal[] = "CVFS\\.cpp\\([0-9]+\\): ";

}  // namespace

// Each character that is not a letter or digit becomes an underscore. The result goes between the
// CACHE___ folder and the .che extension, so an empty asset name still yields a file name.
TEST(CAssetCache, CacheFileNamesKeepOnlyLettersAndDigits) {
  struct {
    const char* asset;
    const char* file;
  } const kCases[] = {{"a-b c.mpt", "CACHE___\\a_b_c_mpt.che"},
                      {"Art/Models/chef.bmo", "CACHE___\\Art_Models_chef_bmo.che"},
                      {"", "CACHE___\\.che"}};
  for (const auto& c : kCases) {
    char file[512];
    CAssetCache::MakeFileName(c.asset, file);
    EXPECT_STREQ(file, c.file) << c.asset;
  }
  char file[512];
  CAssetCache::MakeFileName(std::string(600, 'x').c_str(), file);
  // 600 characters are cut to 511 so the terminator fits the 512-byte buffer.
  EXPECT_EQ(strlen(file), 511u) << "cut to the name buffer";
}

TEST(CAssetCache, WithoutCacheFilesEveryOpenFindsNothingAndClosesBack) {
  CVfsFolder folder;
  folder.Mount(false);
  CAssetCache cache;
  // -1 means no level is open.
  EXPECT_EQ(cache.GetTop(), -1);
  for (const char* asset : {"Art/a.bmo", "Art/b.mpt"}) {
    cache.Open(asset);
    EXPECT_FALSE(cache.HasEntry());
    // The second Open pushes a level even though no cache file exists, so the top index is 1.
    cache.Open("nested.mpt");
    EXPECT_EQ(cache.GetTop(), 1);
    cache.Close();
    cache.Close();
    EXPECT_EQ(cache.GetTop(), -1);
  }
}

TEST(CAssetCache, CloseWithoutOpenIsReportedAndChangesNothing) {
  // Static so the captureless lambda, which must convert to a plain handler, can store the
  // message.
  static std::string reported;
  ErrorHandler = [](const char*, int, const char* message) { reported = message; };
  CAssetCache cache;
  cache.Close();
  // The handler is cleared before any expectation, so the capture does not outlive this test.
  ErrorHandler = nullptr;
  EXPECT_EQ(reported, "Asset cache closed more often than opened");
  EXPECT_EQ(cache.GetTop(), -1);
}

TEST(CAssetCache, ReadsTheCachedFormInsteadOfTheSource) {
  CVfsFolder folder;
  // Layout: a string of 6 characters with its U16 length, a U32, a string of 3 characters, then 4
  // raw bytes. The folder uses a forward slash, while MakeFileName produces a backslash.
  folder.Add("CACHE___/Shaders_glow_fx.che", U16(6) + "abcdef" + U32(0x11223344) + U16(3) + "xyz" + "raw!");
  folder.Add("CACHE___/Models_chef_bmo.che", U32(7));
  for (bool archive : {false, true}) {
    // The first pass reads loose files; the archive is built only for the second.
    if (archive) folder.Pack();
    folder.Mount(archive);
    CAssetCache cache;
    cache.Open("Shaders/glow.fx");
    ASSERT_TRUE(cache.HasEntry()) << archive;
    char text[4];
    // A 4-byte buffer keeps "abc" plus its terminator, and the rest of the string ("def") is
    // skipped.
    cache.ReadString(text, sizeof(text));
    EXPECT_STREQ(text, "abc");
    EXPECT_EQ(cache.ReadU32(), 0x11223344u) << "the rest of the string was skipped";
    cache.Open("Models/chef.bmo");
    EXPECT_EQ(cache.ReadU32(), 7u) << "the innermost open is read";
    // Closing the inner level resumes the outer file just after its U32.
    cache.Close();
    EXPECT_STREQ(cache.ReadStringAlloc().get(), "xyz");
    char raw[4];
    cache.ReadBytes(sizeof(raw), raw);
    EXPECT_EQ(std::string(raw, 4), "raw!");
    cache.Close();
    EXPECT_EQ(cache.GetTop(), -1);
  }
}

TEST(CAssetCache, DisabledCacheOpensNothing) {
  CVfsFolder folder;
  folder.Add("CACHE___/a_mpt.che", U32(1));
  folder.Mount(false);
  CAssetCache cache;
  // Even while disabled, each Open still needs a matching Close.
  cache.SetDisabled(true);
  cache.Open("a.mpt");
  EXPECT_FALSE(cache.HasEntry());
  cache.Close();
  // Init clears the disabled flag.
  cache.Init();
  EXPECT_FALSE(cache.IsDisabled());
  cache.Open("a.mpt");
  EXPECT_TRUE(cache.HasEntry());
  cache.Close();
}

TEST(CAssetCacheDeathTest, ElevenNestedOpensAreFatal) {
  CVfsFolder folder;
  folder.Mount(false);
  CAssetCache cache;
  // kMaxDepth opens fill the stack, so the next Open is the one that is refused.
  for (int i = 0; i < CAssetCache::kMaxDepth; ++i) cache.Open("a.mpt");
  EXPECT_EXIT(cache.Open("a.mpt"), testing::ExitedWithCode(1),
              "CAssetCache\\.cpp\\([0-9]+\\): More than 10 nested asset cache opens");
  // The fatal Open ran in a death-test child process, so this cache still holds kMaxDepth levels,
  // which are closed here.
  for (int i = 0; i < CAssetCache::kMaxDepth; ++i) cache.Close();
}

TEST(CAssetCacheDeathTest, CacheFileThatEndsEarlyIsFatal) {
  CVfsFolder folder;
  // The length says 10 characters, but only 5 follow.
  folder.Add("CACHE___/a_mpt.che", U16(10) + "short");
  for (bool archive : {false, true}) {
    if (archive) folder.Pack();
    folder.Mount(archive);
    CAssetCache cache;
    cache.Open("a.mpt");
    // Loose and packed reads report the end of file with different texts. The quadruple backslash
    // matches one backslash in the path.
    const std::string message =
        std::string(kFatal) + "CACHE___\\\\a_mpt\\.che: " + (archive ? "Passed end of file" : "End of file passed!");
    EXPECT_EXIT(cache.ReadStringAlloc(), testing::ExitedWithCode(1), message);
    char kept[4];
    EXPECT_EXIT(cache.ReadString(kept, sizeof(kept)), testing::ExitedWithCode(1), message)
        << "the dropped rest of a string runs past the end too";
    cache.Close();
  }
}
