/*
 * Holds the loading shared by the JPT and JPEG textures. The loader resolves the directory and has
 * the subclass make the resource. It fills the resource's mask settings from the element's
 * "Decompress" attribute and "Mask" child, then loads the resource if asked. Load has the subclass
 * make the texture object and passes it either the mask file or the mask channel. It decodes the
 * texture unless decompression was turned off.
 */
#include "Framework/Resources/ResourceTypes/ksResourceCompressedTexture.h"

#include <tinyxml.h>

#include <cstring>

#include "Framework/Resources/ResourceTypes/ksAttributeNumbers.h"
#include "Framework/Resources/ksCompressedTexture.h"

namespace Kestrom {

namespace {

// The byte of a B, G, R, A texel that a channel name stands for.
int32_t ChannelByte(const char* name, int32_t otherwise) {
  // The byte numbers follow the B, G, R, A texel order. An unknown name, or one in another letter
  // case, returns the channel it was given, so the default 3 (Alpha) stays.
  const struct {
    const char* name;
    int32_t byte;
  } kChannels[] = {{"Blue", 0}, {"Green", 1}, {"Red", 2}, {"Alpha", 3}};
  for (const auto& channel : kChannels) {
    if (strcmp(name, channel.name) == 0) return channel.byte;
  }
  return otherwise;
}

}  // namespace

CResourceCompressedTexture::CResourceCompressedTexture(const CStr& path, CJpegDecoder* decoder)
    : CResourceBase(path), m_pDecoder(decoder) {}

CResourceCompressedTexture::~CResourceCompressedTexture() { Unload(); }

void CResourceCompressedTexture::Unload() {
  delete m_pTexture;
  m_pTexture = nullptr;
}

void CResourceCompressedTexture::Load() {
  if (IsLoaded()) Unload();
  m_pTexture = MakeTexture();
  const SJpegMaskSettings& mask = m_MaskSettings;
  // A mask file wins over a channel. ReadMaskSettings stores a channel only when there is no
  // "File", and here a non-empty file name chooses SetMaskFile.
  if (mask.m_bWanted && mask.m_szFile.IsEmpty())
    m_pTexture->SetMaskChannel(mask.m_nChannel, mask.m_nDepth, mask.m_nThreshold);
  if (mask.m_bWanted && !mask.m_szFile.IsEmpty())
    m_pTexture->SetMaskFile(mask.m_szFile, mask.m_nDepth, mask.m_nThreshold);
  // Without decompression the texture object still exists and counts as loaded, but it is not
  // decoded here.
  if (mask.m_bDecompress) m_pTexture->Load();
}

CResCompressedTextureLoader::CResCompressedTextureLoader(const char* typeName, const char* extension,
                                                         CJpegDecoder* decoder)
    : m_pDecoder(decoder) {
  SetDirectory("Textures\\");
  SetExtension(extension);
  SetTypeName(typeName);
}

CResourceBase* CResCompressedTextureLoader::Create(const CStr&, const CStr& fileName, const TiXmlElement* element,
                                                   bool load, bool explicitDir) {
  // Resolving an empty file name gives the prefix for the file: with fileName "logo" and extension
  // ".jpt", the path becomes that prefix followed by "logo.jpt". The same prefix also roots a mask
  // "File".
  const SResourceFile directory = ResolveFile("", element, load, explicitDir, false);
  CResourceCompressedTexture* resource = NewResource(directory.m_szPath + fileName + GetExtension());
  if (element) {
    // The kind's attributes are read before the mask settings and before Load, so they are in
    // place when MakeTexture runs.
    ReadKindAttributes(*resource, *element, directory.m_szPath);
    SJpegMaskSettings& settings = resource->GetMaskSettings();
    if (const char* decompress = element->Attribute("Decompress"))
      settings.m_bDecompress = strcmp(decompress, "False") != 0;
    if (const TiXmlElement* mask = element->FirstChildElement("Mask"))
      ReadMaskSettings(mask, directory.m_szPath, settings);
  }
  if (directory.m_bLoad) resource->Load();
  return resource;
}

void CResCompressedTextureLoader::ReadKindAttributes(CResourceCompressedTexture&, const TiXmlElement&, const CStr&) {}

void CResCompressedTextureLoader::ReadMaskSettings(const TiXmlElement* mask, const CStr& directory,
                                                   SJpegMaskSettings& settings) {
  // A "Mask" child with no attributes still asks for a mask, using channel 3, depth 1 and
  // threshold 1.
  settings.m_bWanted = true;
  if (const char* file = mask->Attribute("File")) {
    settings.m_szFile = directory + file;
  } else if (const char* channel = mask->Attribute("Channel")) {
    settings.m_nChannel = ChannelByte(channel, settings.m_nChannel);
  }
  settings.m_nDepth = IntAttribute(mask, "Depth", settings.m_nDepth);
  // The threshold is cut to its low byte: 300 becomes 44.
  settings.m_nThreshold = uint8_t(IntAttribute(mask, "Threshold", settings.m_nThreshold));
}

}  // namespace Kestrom
