/*
 * Draws the safe-area outline as four thin rectangles through the 2D sprite batch, on the virtual
 * screen with the identity world transform.
 */
#include "Framework/Scene/ksSafeScreenNode.h"

#include "Fulcra/Math/Matrix4.h"
#include "Fulcra/Render/RenderMatrices.h"
#include "Fulcra/Render/Sprite2D.h"
#include "Fulcra/World/CViewCamera.h"

namespace Kestrom {

void CSafeScreenNode::Render() {
  static const Matrix4 kIdentity = Matrix4::Identity();
  SetWorldMatrix(kIdentity);
  // Without a current camera, the narrower 4:3 fractions apply.
  const bool wideScreen = HasCurrentCamera() && GetCurrentCamera()->GetKind() == PROJECTION_WIDE_SCREEN;
  const float fractionX = wideScreen ? 0.87f : 0.844f, fractionY = wideScreen ? 0.87f : 0.808f;
  // Half of the unshown part goes on each side. With 0.844 across, (1 - 0.844) * 512 * 0.5 =
  // 39.936, so left is 1831.936 and right is 2264.064.
  const float marginX = (1 - fractionX) * 512 * 0.5f, marginY = (1 - fractionY) * 512 * 0.5f;
  // Each bar lies inside these bounds, drawn inward from its edge by kLineWidth.
  const float left = 1792 + marginX, right = 2304 - marginX, top = 1792 + marginY, bottom = 2304 - marginY;
  // Each pair of points is one bar of the outline.
  const SPoint2D kBars[4][2] = {{{left, top}, {right, top + kLineWidth}},
                                {{left, bottom - kLineWidth}, {right, bottom}},
                                {{left, top}, {left + kLineWidth, bottom}},
                                {{right - kLineWidth, top}, {right, bottom}}};
  Sprite2D_Begin(nullptr);
  for (const auto& bar : kBars) Sprite2D_AddRect(bar[0], bar[1]);
  Sprite2D_End();
}

}  // namespace Kestrom
