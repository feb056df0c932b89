#pragma once

class CAnimator;
class CCameraSpline;
class CFont;
class CModel;
struct TextureRecord;

namespace Kestrom {
class CLayout2D;
class CResourceLayout2D;
struct SLayoutObject;
}  // namespace Kestrom

namespace Pannato {

// The interface's nodes take what they draw from the resource manager by name, loaded; a
// missing resource or layout object is fatal and names it.
TextureRecord* ResidentJptTexture(const char* name);
TextureRecord* ResidentJpegTexture(const char* name);
CFont* LoadedFont(const char* name);
Kestrom::CLayout2D& LoadedLayout(const char* name);
Kestrom::CResourceLayout2D* LoadedLayoutResource(const char* name);
CAnimator* LoadedAnimation(const char* name);
TextureRecord* LoadedTexture(const char* name);
const CCameraSpline* LoadedCameraSpline(const char* name);
// The "Model" resource's model with one reference more, for whoever holds it next.
CModel* HeldModel(const char* name);
Kestrom::SLayoutObject& FindLayoutObject(const Kestrom::CLayout2D& layout, const char* name);

}  // namespace Pannato
