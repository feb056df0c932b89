/*
 * Looks up resources by type and name in the process-wide resource manager, loads any that are not
 * loaded yet, and returns the object each one wraps: a texture record, font, layout, animator,
 * camera spline or model. Every accessor goes through Loaded, so a missing resource stops the
 * program with its type label and name. A layout with no objects, and a layout object that cannot
 * be found, are fatal in the same way.
 */
#include "Src/Gui/PN_GuiResources.h"

#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Resources/ResourceTypes/ksResourceAnimation.h"
#include "Framework/Resources/ResourceTypes/ksResourceCamera.h"
#include "Framework/Resources/ResourceTypes/ksResourceFont.h"
#include "Framework/Resources/ResourceTypes/ksResourceJpegTexture.h"
#include "Framework/Resources/ResourceTypes/ksResourceJptTexture.h"
#include "Framework/Resources/ResourceTypes/ksResourceLayout2D.h"
#include "Framework/Resources/ResourceTypes/ksResourceModel.h"
#include "Framework/Resources/ResourceTypes/ksResourceTexture.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/World/CModelLibrary.h"

namespace Pannato {

namespace {

// Every accessor shares this helper. A null resource is fatal, and a resource is loaded only when
// IsLoaded says it is not, so a second call never reloads it. Whatever comes back is loaded.
template <typename T>
T* Loaded(T* resource, const char* type, const char* name) {
  if (!resource) FATAL("No %s resource \"%s\"", type, name);
  if (!resource->IsLoaded()) resource->Load();
  return resource;
}

}  // namespace

TextureRecord* ResidentJptTexture(const char* name) {
  auto* resource = Loaded(Kestrom::GetTextureJptResource(Kestrom::CResourceManager::Get(), name), "TextureJpt", name);
  return resource->GetTextureObject()->GetTexture();
}

TextureRecord* ResidentJpegTexture(const char* name) {
  auto* resource = Loaded(Kestrom::GetTextureJpegResource(Kestrom::CResourceManager::Get(), name), "TextureJpeg", name);
  return resource->GetTextureObject()->GetTexture();
}

CFont* LoadedFont(const char* name) {
  return Loaded(Kestrom::GetFontResource(Kestrom::CResourceManager::Get(), name), "Font", name)->GetFont();
}

// The dereference cannot see null, because LoadedLayoutResource has already made a missing layout
// fatal.
Kestrom::CLayout2D& LoadedLayout(const char* name) { return *LoadedLayoutResource(name)->GetLayout(); }

Kestrom::CResourceLayout2D* LoadedLayoutResource(const char* name) {
  auto* resource = Loaded(Kestrom::GetLayout2DResource(Kestrom::CResourceManager::Get(), name), "Layout2D", name);
  if (!resource->GetLayout()) FATAL("Layout2D \"%s\" has no objects", name);
  return resource;
}

CAnimator* LoadedAnimation(const char* name) {
  return Loaded(Kestrom::GetAnimResource(Kestrom::CResourceManager::Get(), name), "Anim", name)->GetAnimator();
}

TextureRecord* LoadedTexture(const char* name) {
  return Loaded(Kestrom::GetTextureResource(Kestrom::CResourceManager::Get(), name), "Texture", name)->GetTexture();
}

const CCameraSpline* LoadedCameraSpline(const char* name) {
  // Camera resources are fetched with the generic type-name lookup and a cast; the same type name
  // labels the error when the lookup fails.
  auto* resource = static_cast<Kestrom::CResourceCamera*>(
      Kestrom::CResourceManager::Get()->GetResource(Kestrom::kCameraTypeName, name));
  return Loaded(resource, Kestrom::kCameraTypeName, name)->GetObject();
}

CModel* HeldModel(const char* name) {
  auto* resource = Loaded(Kestrom::GetModelResource(Kestrom::CResourceManager::Get(), name), "Model", name);
  // The model is not taken from the resource. It comes from the model library, keyed by the
  // resource's path text, once the resource is loaded.
  return CModelLibrary::Get()->GetModel(resource->GetPath().GetText());
}

Kestrom::SLayoutObject& FindLayoutObject(const Kestrom::CLayout2D& layout, const char* name) {
  // Find returns null for a name the layout lacks. This turns that into a fatal error, so callers
  // always get a reference.
  Kestrom::SLayoutObject* object = layout.Find(name);
  if (!object) FATAL("No layout object \"%s\"", name);
  return *object;
}

}  // namespace Pannato
