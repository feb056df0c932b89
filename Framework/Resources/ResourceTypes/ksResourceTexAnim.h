#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Framework/Resources/ksCompressedTexture.h"
#include "Framework/Resources/ksResourceBase.h"
#include "Framework/Resources/ksResourceLoader.h"

class CJpegDecoder;
struct TextureRecord;

namespace Kestrom {

class CResourceManager;
class CTextureAnimation;

// Type "UV": every frame a cell of one sheet, rows x columns, read as "<file>.<FileType>".
struct STexAnimSheetDesc {
  CStr m_szFileType = "Mpt";
  int32_t m_nFrameCount = 0;
  int32_t m_nRowCount = 0;
  int32_t m_nColCount = 0;
  bool m_bSheet = false;
};

// Type "File": one file per frame.
struct STexAnimFileListDesc {
  CStr m_szFileType = "Mpt";
  std::vector<CStr> m_aFileNames;  // at most one per frame
  int32_t m_nFrameCount = 0;
  bool m_bFileList = false;
};

struct STexAnimPlaybackParams {
  float m_fDuration = 1.0f;  // seconds of one pass
  bool m_bLoop = false;
  bool m_bAutoPlay = false;
  float m_fStartProgress = 0.0f;
};

// A texture animation ("TexAnim"): Load reads its textures ("Mpt" through the texture
// manager, "Jpt" and "Jpg" as textures of their own, made resident; any other file type
// leaves the frames without texture), all names as full paths, and builds the animation.
class CResourceTexAnim : public CResourceBase {
 public:
  // path: the directory and the file name, without extension.
  CResourceTexAnim(const CStr& path, CJpegDecoder* decoder);
  ~CResourceTexAnim() override;

  bool IsLoaded() const override { return m_pAnimation != nullptr; }
  void Unload() override;
  void Load() override;
  const char* GetTypeName() const override { return "TexAnim"; }

  // Null while not loaded.
  CTextureAnimation* GetAnimation() const { return m_pAnimation; }
  const STexAnimSheetDesc& GetSheetDesc() const { return m_Sheet; }
  STexAnimSheetDesc& GetSheetDesc() { return m_Sheet; }
  const STexAnimFileListDesc& GetFileListDesc() const { return m_FileList; }
  STexAnimFileListDesc& GetFileListDesc() { return m_FileList; }
  const STexAnimPlaybackParams& GetPlaybackParams() const { return m_Playback; }
  STexAnimPlaybackParams& GetPlaybackParams() { return m_Playback; }

 private:
  // The texture of one file of that type, kept until Unload; null for an unknown type.
  TextureRecord* LoadSource(const CStr& file, const CStr& fileType);

  CJpegDecoder* m_pDecoder;
  CTextureAnimation* m_pAnimation = nullptr;
  std::vector<TextureRecord*> m_aManagerTextures;                          // "Mpt"
  std::vector<std::unique_ptr<CCompressedTexture>> m_aCompressedTextures;  // "Jpt", "Jpg"
  STexAnimSheetDesc m_Sheet;
  STexAnimFileListDesc m_FileList;
  STexAnimPlaybackParams m_Playback;
};

// Makes "TexAnim" resources from "Textures\": "Type" "UV" (a sheet of "FrameCount" frames
// in "RowCount" x "ColCount" cells) or "File" (a "FileList" of "File" children, or the
// names "FileName" with its last "DigitCount" characters replaced by the numbers from
// "StartIndex", zero-padded to that many digits), "FileType" "Mpt", "Jpt" or "Jpg", and a
// "Params" child ("Duration", else "Fps", else "Speed"; "Loop", "AutoPlay", "Progress").
// Any other type is fatal "Unknown texture animation type!"; counts that can't make frames
// are fatal naming the resource.
class CResTexAnimLoader : public CResourceLoader {
 public:
  static const int32_t kFrameLimit = 4096;
  static const int32_t kDigitLimit = 10;

  explicit CResTexAnimLoader(CJpegDecoder* decoder);

  CResourceBase* Create(const CStr& name, const CStr& fileName, const TiXmlElement* element, bool load,
                        bool explicitDir) override;
  static void ReadParams(const TiXmlElement* params, int32_t frameCount, STexAnimPlaybackParams& playback);
  static void ReadSheetParams(const CStr& name, const TiXmlElement* element, STexAnimSheetDesc& sheet);
  static void ReadFileList(const CStr& name, const TiXmlElement* list, const CStr& directory,
                           STexAnimFileListDesc& files);
  static void BuildFileNames(const CStr& name, const TiXmlElement* element, const CStr& fileName, const CStr& directory,
                             STexAnimFileListDesc& files);

 private:
  CJpegDecoder* m_pDecoder;
};

// Null when there is no "TexAnim" of that name.
CResourceTexAnim* GetTexAnimResource(const CResourceManager* manager, const CStr& name);

}  // namespace Kestrom
