#pragma once

class CJpegDecoder;
class IAudioSystem;

namespace Kestrom {

class CResourceManager;

// Registers the loader of every resource kind, in the order in which base paths reach them
// and their resources are destroyed: "Font", "Texture", "Terrain", "Model", "Camera",
// "Buffer", "Anim", "Sound", "Script", "Spline", "Effect", "RenderTarget", "TextureJpeg",
// "Collision", "TextureJpt", "Layout2D", "TexAnim", "Graph", "SoundOGG". The image kinds
// share the decoder and "SoundOGG" makes its sounds through the audio system; both must
// outlive the manager.
void RegisterResourceLoaders(CResourceManager* manager, CJpegDecoder* decoder, IAudioSystem* audio);

}  // namespace Kestrom
