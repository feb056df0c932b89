/*
 * Creates one loader for each resource type and registers it with the manager under the type name
 * the loader reports. Loaders that need shared services get them here: the JPEG decoder goes to
 * the JPEG, JPT and texture-animation loaders, the audio system to the OGG loader, and the manager
 * itself to the 2D layout loader. The manager receives the raw pointers, and the decoder and audio
 * system must outlive the loaders that use them.
 */
#include "Framework/Resources/ResourceTypes/ksResourceTypes.h"

#include "Framework/Resources/ResourceTypes/ksResourceAStarGraph.h"
#include "Framework/Resources/ResourceTypes/ksResourceAnimation.h"
#include "Framework/Resources/ResourceTypes/ksResourceBuffer.h"
#include "Framework/Resources/ResourceTypes/ksResourceCamera.h"
#include "Framework/Resources/ResourceTypes/ksResourceCollision.h"
#include "Framework/Resources/ResourceTypes/ksResourceEffect.h"
#include "Framework/Resources/ResourceTypes/ksResourceFont.h"
#include "Framework/Resources/ResourceTypes/ksResourceJpegTexture.h"
#include "Framework/Resources/ResourceTypes/ksResourceJptTexture.h"
#include "Framework/Resources/ResourceTypes/ksResourceLayout2D.h"
#include "Framework/Resources/ResourceTypes/ksResourceModel.h"
#include "Framework/Resources/ResourceTypes/ksResourceScript.h"
#include "Framework/Resources/ResourceTypes/ksResourceRenderTarget.h"
#include "Framework/Resources/ResourceTypes/ksResourceSound.h"
#include "Framework/Resources/ResourceTypes/ksResourceSoundOGG.h"
#include "Framework/Resources/ResourceTypes/ksResourceSpline.h"
#include "Framework/Resources/ResourceTypes/ksResourceTerrain.h"
#include "Framework/Resources/ResourceTypes/ksResourceTexAnim.h"
#include "Framework/Resources/ResourceTypes/ksResourceTexture.h"
#include "Framework/Resources/ksResourceManager.h"

namespace Kestrom {

void RegisterResourceLoaders(CResourceManager* manager, CJpegDecoder* decoder, IAudioSystem* audio) {
  // Every loader is constructed before any is registered; the array's order is the order of
  // registration.
  CResourceLoader* const loaders[] = {
      new CResFontLoader,
      new CResTextureLoader,
      new CResTerrainLoader,
      new CResModelLoader,
      new CResCameraLoader,
      new CResBufferLoader,
      new CResAnimationLoader,
      new CResSoundLoader,
      new CResScriptLoader,
      new CResSplineLoader,
      new CResEffectLoader,
      new CResRenderTargetLoader,
      new CResJpegTextureLoader(decoder),
      new CResCollisionLoader,
      new CResJptTextureLoader(decoder),
      new CResLayout2DLoader(manager),
      new CResTexAnimLoader(decoder),
      new CResAStarGraphLoader,
      new CResSoundOGGLoader(audio),
  };
  // The key is the type name each loader sets when it is built, such as "SoundOGG" for
  // CResSoundOGGLoader. CResSoundLoader and CResSplineLoader set theirs through the CResFileLoader
  // constructor.
  for (CResourceLoader* loader : loaders) manager->AddLoader(loader->GetTypeName(), loader);
}

}  // namespace Kestrom
