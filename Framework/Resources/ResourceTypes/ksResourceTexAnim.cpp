/*
 * Builds texture animations in two stages. The loader reads the XML element into the resource's
 * sheet, file-list and playback descriptions, and Load turns them into textures and a
 * CTextureAnimation. The loader fills only one of the sheet or file-list descriptions, and Load
 * picks between them by their flags, sheet first. The resource owns the frame textures in two
 * lists: manager textures are released and compressed ones deleted on Unload.
 */
#include "Framework/Resources/ResourceTypes/ksResourceTexAnim.h"

#include <tinyxml.h>

#include <cstring>

#include "Framework/Resources/ResourceTypes/ksAttributeNumbers.h"
#include "Framework/Resources/ResourceTypes/ksContentRoot.h"
#include "Framework/Resources/ResourceTypes/ksTextureAnimation.h"
#include "Framework/Resources/ksJpegTexture.h"
#include "Framework/Resources/ksJptTexture.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Framework/Utils/ksXmlRoutines.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Render/CTextureManager.h"

namespace Kestrom {

CResourceTexAnim::CResourceTexAnim(const CStr& path, CJpegDecoder* decoder)
    : CResourceBase(path), m_pDecoder(decoder) {}

CResourceTexAnim::~CResourceTexAnim() { Unload(); }

void CResourceTexAnim::Unload() {
  // The animation goes before its textures, so it never outlives the textures its frames point at.
  delete m_pAnimation;
  m_pAnimation = nullptr;
  for (TextureRecord* texture : m_aManagerTextures) g_pTextureManager->Release(texture);
  m_aManagerTextures.clear();
  m_aCompressedTextures.clear();
}

TextureRecord* CResourceTexAnim::LoadSource(const CStr& file, const CStr& fileType) {
  // Mpt records come from the texture manager and are kept so Unload can release them. The other
  // types return the record held by their compressed texture object.
  if (fileType == "Mpt") {
    m_aManagerTextures.push_back(g_pTextureManager->Load(file.GetText()));
    return m_aManagerTextures.back();
  }
  CCompressedTexture* texture = nullptr;
  if (fileType == "Jpt") texture = new CJptTexture(file.GetText(), m_pDecoder);
  if (fileType == "Jpg") texture = new CJpegTexture(file.GetText(), m_pDecoder);
  // Any other file type stores nothing.
  if (!texture) return nullptr;
  m_aCompressedTextures.emplace_back(texture);
  return texture->GetTexture();
}

void CResourceTexAnim::Load() {
  if (IsLoaded()) Unload();
  m_pAnimation = new CTextureAnimation;
  {
    const CContentRootScope root("");  // names are full paths
    if (m_Sheet.m_bSheet) {
      // The sheet is one file named by the resource path with the file type as extension:
      // "Textures\fire" with "Jpg" reads "Textures\fire.Jpg".
      TextureRecord* texture = LoadSource(m_szPath + "." + m_Sheet.m_szFileType, m_Sheet.m_szFileType);
      m_pAnimation->Init(CTextureAnimation::kSheet, m_Sheet.m_nFrameCount);
      m_pAnimation->BuildSheetFrames(texture, m_Sheet.m_nRowCount, m_Sheet.m_nColCount);
    } else if (m_FileList.m_bFileList) {
      m_pAnimation->Init(CTextureAnimation::kFiles, m_FileList.m_nFrameCount);
      const std::vector<CStr>& names = m_FileList.m_aFileNames;
      // The loop runs to the frame count, not the name count, so frames past the list get no
      // texture: 4 frames and 3 names leave frame 3 null.
      for (int32_t i = 0; i < m_FileList.m_nFrameCount; ++i) {
        TextureRecord* texture =
            size_t(i) < names.size() ? LoadSource(names[size_t(i)], m_FileList.m_szFileType) : nullptr;
        m_pAnimation->SetFrame(i, texture, 0.0f, 1.0f, 1.0f, 0.0f);
      }
    }
  }
  // Playback settings are applied after the frames, outside the content-root scope.
  m_pAnimation->SetDuration(m_Playback.m_fDuration);
  m_pAnimation->SetLoop(m_Playback.m_bLoop);
  m_pAnimation->SetAutoPlay(m_Playback.m_bAutoPlay);
  m_pAnimation->SetProgress(m_Playback.m_fStartProgress);
}

CResTexAnimLoader::CResTexAnimLoader(CJpegDecoder* decoder) : m_pDecoder(decoder) {
  SetDirectory("Textures\\");
  SetExtension(".mpt");
  SetTypeName("TexAnim");
}

CResourceBase* CResTexAnimLoader::Create(const CStr& name, const CStr& fileName, const TiXmlElement* element, bool load,
                                         bool explicitDir) {
  // A null element gives no type and ends at the fatal check below.
  const char* type = element ? element->Attribute("Type") : nullptr;
  const bool sheet = type && strcmp(type, "UV") == 0, files = type && strcmp(type, "File") == 0;
  if (!sheet && !files) FATAL("Unknown texture animation type!");
  // An absent FrameCount reads as 0 and fails the 1..kFrameLimit check.
  const int32_t frameCount = IntAttribute(element, "FrameCount", 0);
  if (frameCount < 1 || frameCount > kFrameLimit) {
    FATAL("Texture animation %s: FrameCount %d is not within 1..%d", name.GetText(), frameCount, kFrameLimit);
  }
  const char* fileType = element->Attribute("FileType");
  const SResourceFile directory = ResolveFile("", element, load, explicitDir, false);
  // The resource path is the resolved directory plus FileName, without extension.
  CResourceTexAnim* resource = new CResourceTexAnim(directory.m_szPath + fileName, m_pDecoder);
  if (sheet) {
    STexAnimSheetDesc& desc = resource->GetSheetDesc();
    desc.m_nFrameCount = frameCount;
    if (fileType) desc.m_szFileType = fileType;
    ReadSheetParams(name, element, desc);
  } else {
    STexAnimFileListDesc& desc = resource->GetFileListDesc();
    desc.m_nFrameCount = frameCount;
    if (fileType) desc.m_szFileType = fileType;
    BuildFileNames(name, element, fileName, directory.m_szPath, desc);
  }
  // Without Params, playback keeps its defaults: one second, no loop, no autoplay, progress 0.
  if (const TiXmlElement* params = element->FirstChildElement("Params"))
    ReadParams(params, frameCount, resource->GetPlaybackParams());
  // Load comes last because it reads the descriptions filled above.
  if (directory.m_bLoad) resource->Load();
  return resource;
}

void CResTexAnimLoader::ReadSheetParams(const CStr& name, const TiXmlElement* element, STexAnimSheetDesc& sheet) {
  sheet.m_nRowCount = IntAttribute(element, "RowCount", 0);
  sheet.m_nColCount = IntAttribute(element, "ColCount", 0);
  if (sheet.m_nRowCount < 1 || sheet.m_nColCount < 1) {
    FATAL("Texture animation %s: a sheet of %d rows and %d columns", name.GetText(), sheet.m_nRowCount,
          sheet.m_nColCount);
  }
  sheet.m_bSheet = true;
}

void CResTexAnimLoader::BuildFileNames(const CStr& name, const TiXmlElement* element, const CStr& fileName,
                                       const CStr& directory, STexAnimFileListDesc& files) {
  // Set before the branch, so both the listed and the numbered names mark the resource as a file
  // list.
  files.m_bFileList = true;
  // An explicit FileList wins, and DigitCount and StartIndex are then not read.
  if (const TiXmlElement* list = element->FirstChildElement("FileList")) {
    ReadFileList(name, list, directory, files);
    return;
  }
  const int32_t digits = IntAttribute(element, "DigitCount", 0);
  // DigitCount can't exceed the file name's length, since that many characters are dropped from
  // its end.
  if (digits < 0 || digits > kDigitLimit || uint32_t(digits) > fileName.GetLength()) {
    FATAL("Texture animation %s: DigitCount %d doesn't fit the file name %s", name.GetText(), digits,
          fileName.GetText());
  }
  // Held as long long, so the start plus the frame index is summed without int overflow and
  // matches %lld.
  const long long start = IntAttribute(element, "StartIndex", 0);
  const CStr stem = directory + fileName.DropRight(uint32_t(digits));
  for (int32_t i = 0; i < files.m_nFrameCount; ++i) {
    // FileName "fire000", DigitCount 3, StartIndex 5, FileType "Mpt" and directory "Textures\"
    // give "Textures\fire005.Mpt", "Textures\fire006.Mpt" and so on. Digits are a minimum width:
    // with DigitCount 2, index 100 prints "100", and with 0 the number is unpadded.
    files.m_aFileNames.push_back(
        CStr::Format("%s%0*lld.%s", stem.GetText(), digits, start + i, files.m_szFileType.GetText()));
  }
}

void CResTexAnimLoader::ReadFileList(const CStr& name, const TiXmlElement* list, const CStr& directory,
                                     STexAnimFileListDesc& files) {
  int32_t count = 0;
  // Every File child is counted, but only the first FrameCount are stored. With 5 children and 4
  // frames, 4 names are kept and the count is 5.
  for (const TiXmlElement* file = list->FirstChildElement("File"); file;
       file = file->NextSiblingElement("File"), ++count) {
    if (count < files.m_nFrameCount)
      files.m_aFileNames.push_back(directory + CStr(file->Attribute("FileName")) + "." + files.m_szFileType);
  }
  ASSERT(count == files.m_nFrameCount, "Texture animation %s: %d files listed for %d frames", name.GetText(), count,
         files.m_nFrameCount);
}

void CResTexAnimLoader::ReadParams(const TiXmlElement* params, int32_t frameCount, STexAnimPlaybackParams& playback) {
  // Only the first of Duration, Fps and Speed present sets the duration. Fps 24 over 12 frames
  // gives 12 / 24 = 0.5 s, and Speed 2 gives 1 / 2 = 0.5 s.
  if (params->Attribute("Duration")) {
    playback.m_fDuration = FloatAttribute(params, "Duration", playback.m_fDuration);
  } else if (params->Attribute("Fps")) {
    playback.m_fDuration = float(frameCount) / FloatAttribute(params, "Fps", 0.0f);
  } else if (params->Attribute("Speed")) {
    playback.m_fDuration = 1.0f / FloatAttribute(params, "Speed", 0.0f);
  }
  // Loop and AutoPlay are true only for exactly "True"; any other value or absence sets them
  // false, while an absent Progress keeps the current value.
  playback.m_bLoop = AttributeIs(params, "Loop", "True");
  playback.m_bAutoPlay = AttributeIs(params, "AutoPlay", "True");
  playback.m_fStartProgress = FloatAttribute(params, "Progress", playback.m_fStartProgress);
}

CResourceTexAnim* GetTexAnimResource(const CResourceManager* manager, const CStr& name) {
  return static_cast<CResourceTexAnim*>(manager->GetResource("TexAnim", name.GetText()));
}

}  // namespace Kestrom
