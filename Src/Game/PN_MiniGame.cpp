/*
 * Runs the cream-painting game. Render samples the buttons and the pointer each frame, and Update
 * turns a held paint button into timed blobs near the pointer. A press of the check button marks
 * every blob's square on the mask and counts the painted cells. Init must run before the other
 * methods, because they use the nodes it creates. Reset clears the blobs and reloads the mask, so
 * coverage counts start over.
 */
#include "Src/Game/PN_MiniGame.h"

#include <algorithm>

#include "Framework/App/ksInput.h"
#include "Framework/App/ksInputModule.h"
#include "Framework/Scene/ks2DMaterial.h"
#include "Framework/Scene/ksSceneManager.h"
#include "Framework/Scene/ksSprite3DNode.h"
#include "Framework/Scene/ksSpriteData.h"
#include "Fulcra/Math/RandFloat.h"
#include "Src/Game/PN_CreamBlobsNode.h"
#include "Src/Game/PN_MaskNode.h"
#include "Src/Gui/PN_GuiNodes.h"
#include "Src/Gui/PN_GuiResources.h"
#include "Src/Gui/PN_LayoutSpace.h"

namespace Pannato {

namespace {

const char kGroup[] = "MiniGame";
const float kSpread = 0.025f;
const float kEdge = 0.05f;
const float kCellsPerUnit = 128.0f;

// Cells count from the surface's left and top edges: columns grow with x, rows as y falls.
// A cell index is kept on the mask; a square's exclusive end may be one past it.
int32_t CellBound(float fromEdge, int32_t last) { return std::clamp(int32_t(fromEdge * kCellsPerUnit), 0, last); }
int32_t Column(float x) { return CellBound(x + 1.0f, CMaskNode::kSide - 1); }
int32_t Row(float y) { return CellBound(1.0f - y, CMaskNode::kSide - 1); }

// A cell already marked inside still counts as shape, so a blob landing on an earlier blob's
// square inside the shape is counted as inside.
bool InShape(uint8_t cell) { return cell < CMaskNode::kShapeLimit || cell == CMaskNode::kPaintedInside; }

}  // namespace

CMiniGame::~CMiniGame() {
  for (Kestrom::ISceneNode* node :
       {static_cast<Kestrom::ISceneNode*>(m_pSurface), static_cast<Kestrom::ISceneNode*>(m_pBlobs),
        static_cast<Kestrom::ISceneNode*>(m_pMask)}) {
    if (node) ReleaseNode(m_pScene, node);
  }
}

void CMiniGame::Init() {
  m_pSurface = new Kestrom::CSprite3DNode("paint_surface", ResidentJpegTexture("minigame_surface"));
  m_pSurface->SetMaterial(new Kestrom::C2DMaterial("2dmat"));
  m_pSurface->GetSpriteData().SetSize(kSurfaceSize, kSurfaceSize);
  m_pBlobs = new CCreamBlobsNode();
  m_pBlobs->SetMaterial(new Kestrom::C2DMaterial("2dmat"));
  m_pBlobs->Init();
  m_pMask = new CMaskNode();
  m_pMask->Init();
  if (m_pScene) {
    m_pScene->AddNode(m_pSurface, kGroup);
    m_pScene->AddNode(m_pBlobs, kGroup);
    m_pScene->AddNode(m_pMask, kGroup);
  }
  // Counted after the mask's Init has read the buffer, so this holds the untouched shape size that
  // the painted counts are compared with.
  m_nShapeCells = uint32_t(std::count_if(m_pMask->GetCells().begin(), m_pMask->GetCells().end(),
                                         [](uint8_t cell) { return cell < CMaskNode::kShapeLimit; }));
}

void CMiniGame::Reset() {
  m_pBlobs->Reset();
  m_pMask->Reset();
}

// At most one blob every kBlobInterval, whatever the frame rate.
void CMiniGame::Update(float dt) {
  if (!m_bPainting) return;
  m_fBlobTimer += dt;
  // Strictly more than kBlobInterval must pass. Resetting the timer to 0 instead of subtracting
  // the interval means one long frame still adds only one blob.
  if (m_fBlobTimer <= kBlobInterval) return;
  m_fBlobTimer = 0.0f;
  AddBlob();
}

void CMiniGame::Render() {
  const Kestrom::CInput* input = Kestrom::CurrentInput();
  const Kestrom::SInputAction* paint = input ? input->GetAction(0, kPaintAction) : nullptr;
  // Painting follows the action's current (held) state, while the check below fires only on the
  // press.
  m_bPainting = paint && paint->m_bCurrent;
  m_aCursor[0] = g_PointerPosition.x;
  m_aCursor[1] = g_PointerPosition.y;
  m_aCursor[2] = g_PointerPosition.z;
  m_aCursor[3] = g_PointerPosition.w;
  if (input && input->IsActionPressed(kCheckAction)) CheckCoverage();
}

void CMiniGame::AddBlob() {
  const float x = RandFloat(m_aCursor[0] - kSpread, m_aCursor[0] + kSpread);
  const float y = RandFloat(m_aCursor[1] - kSpread, m_aCursor[1] + kSpread);
  const Kestrom::CSpriteData& surface = m_pSurface->GetSpriteData();
  const float halfWidth = surface.GetWidth() / 2, halfHeight = surface.GetHeight() / 2;
  // The spread is ±kSpread around the pointer. Each axis is clamped to stay kEdge inside the
  // surface, so on the 2 x 2 surface a centre never leaves -0.95 to 0.95.
  m_pBlobs->AddBlob(std::clamp(x, kEdge - halfWidth, halfWidth - kEdge),
                    std::clamp(y, kEdge - halfHeight, halfHeight - kEdge));
}

// A blob counts as inside by its centre cell as it was before its own square was marked.
void CMiniGame::CheckCoverage() {
  m_nBlobsInside = 0;
  m_nBlobsTotal = 0;
  for (const SCreamBlob* blob : m_pBlobs->GetBlobs()) {
    // The centre is read before this blob's own square is marked, but after the squares of the
    // blobs before it have been marked.
    if (InShape(m_pMask->GetCell(Column(blob->m_fX), Row(blob->m_fY)))) ++m_nBlobsInside;
    MarkSquare(blob->m_fX, blob->m_fY);
    ++m_nBlobsTotal;
  }
  m_nPaintedInside = 0;
  m_nPaintedOutside = 0;
  m_pMask->m_nFirstUnpainted = -1;
  const std::vector<uint8_t>& cells = m_pMask->GetCells();
  for (size_t i = 0; i < cells.size(); ++i) {
    if (cells[i] == CMaskNode::kPaintedInside) ++m_nPaintedInside;
    if (cells[i] == CMaskNode::kPaintedOutside) ++m_nPaintedOutside;
    // The first index still below kShapeLimit after marking is the first unpainted shape cell in
    // row order. It stays -1 when the whole shape is covered.
    if (cells[i] < CMaskNode::kShapeLimit && m_pMask->m_nFirstUnpainted < 0) m_pMask->m_nFirstUnpainted = int32_t(i);
  }
}

void CMiniGame::MarkSquare(float x, float y) {
  const float half = CCreamBlobsNode::kSize / 2;
  // Left and top are inclusive cells clamped to 0..255. Right and bottom are exclusive ends
  // clamped to 0..256, so a square touching the right or bottom edge still marks the last cell.
  const int32_t left = Column(x - half), right = CellBound(x + half + 1.0f, CMaskNode::kSide);
  const int32_t top = Row(y + half), bottom = CellBound(1.0f - (y - half), CMaskNode::kSide);
  for (int32_t row = top; row < bottom; ++row) {
    for (int32_t column = left; column < right; ++column) {
      const uint8_t cell = m_pMask->GetCell(column, row);
      // An already marked cell keeps its mark. A cell is classed only once, by its original value.
      if (cell == CMaskNode::kPaintedInside || cell == CMaskNode::kPaintedOutside) continue;
      m_pMask->SetCell(column, row,
                       cell < CMaskNode::kShapeLimit ? CMaskNode::kPaintedInside : CMaskNode::kPaintedOutside);
    }
  }
}

}  // namespace Pannato
