#pragma once

#include <cstdint>
#include <memory>

#include "Fulcra/Render/PrimitiveBatch.h"
#include "Fulcra/Save/CMemCardDX.h"

class CFont;
struct TextureRecord;

namespace Kestrom {

class CBaseDataIniter;
class CBusyIndicator;
class CInputWarning;
class CSprite2DNode;

// The program's save: one record of a fixed size in the save file of the save folder, and
// the modal message box through which the save storage asks the player. The box runs its own
// engine frames: the storage calls ShowMessageModal until it answers. Until PrepareDialog
// nothing can show the box, so every question takes its first answer at once: a load or a
// save never waits on a box nobody sees. The save module owns it. Main thread only.
class CDataSaver : public CMemCardDX {
 public:
  // The box's input actions of player 0.
  enum EDialogAction : int32_t {
    ACTION_NEXT = 128,      // Down
    ACTION_PREVIOUS = 129,  // Up
    ACTION_ACCEPT = 130,    // the left mouse button
    ACTION_RETURN = 131,    // Return: accepts the button the keys or the pointer chose
  };

  // The layout in the virtual 2D screen; widths are divided by the display's aspect.
  static constexpr SPoint2D kTitlePosition = {2048.0f, 1838.0f};
  static constexpr SPoint2D kReference = {2048.0f, 2018.0f};
  static constexpr SPoint2D kFirstButton = {2048.0f, 2043.0f};
  static constexpr SPoint2D kSecondButton = {2048.0f, 2113.0f};
  static constexpr SPoint2D kPanelSize = {450.0f, 290.0f};
  static constexpr SPoint2D kButtonSize = {270.0f, 70.0f};
  static constexpr SPoint2D kBusyOffset = {0.0f, 50.0f};
  static constexpr SPoint2D kBusySize = {20.0f, 20.0f};
  static constexpr float kMargin = 18.0f;
  static constexpr float kBusyPeriod = 0.75f;  // seconds a turn of the busy indicator takes

  // The folder name is cleaned into one folder below the user data folder; the record is
  // zero-filled. With overwrite set an existing save is replaced without a question.
  CDataSaver(const char* folderName, uint32_t recordSize, bool overwrite);
  ~CDataSaver() override;

  // The storage's load and save, with the box's cursor shown or hidden afterwards as it was
  // before. A successful load lets the data initer check what it read.
  bool Load() override;
  bool Save() override;

  // The storage's questions go to the box: the context (empty from the storage) becomes the
  // title; the option has no meaning here.
  int ShowMessage(const char* context, const char* text, const char* firstButton, const char* secondButton,
                  int option) override;
  // Takes the box's font and textures from the resource manager (a missing one draws
  // plainly), binds its four actions, makes its cursor and busy indicator. The owner is
  // kept and nothing more.
  virtual void PrepareDialog(void* owner);
  // Unbinds the actions and deletes what PrepareDialog made.
  virtual void ReleaseDialog();
  bool IsDialogReady() const { return m_bReady; }
  void PrepareDialogUnlessReady(void* owner) {
    if (!m_bReady) PrepareDialog(owner);
  }
  // One frame of the box: 0 while unanswered, 1 for the first button, 2 for the second. A
  // quit answers 1, and so do an empty text and a box that is not prepared or has no window:
  // nothing could ever answer them otherwise. Without buttons the box is busy and only a quit ends it.
  virtual int ShowMessageModal(const char* title, const char* text, const char* firstButton, const char* secondButton);

  // The record: the buffer from its start.
  void* GetRecord() const { return m_pBuffer; }
  uint32_t GetRecordSize() const { return m_nRecordSize; }
  // Not owned: the save information keeps it.
  void SetDataIniter(CBaseDataIniter* initer) { m_pDataIniter = initer; }
  CBaseDataIniter* GetDataIniter() const { return m_pDataIniter; }
  void SetSaveBackground(TextureRecord* texture) { m_pSaveBackground = texture; }
  // Null until PrepareDialog.
  CSprite2DNode* GetCursorNode() const { return m_pCursorNode.get(); }
  // Drawn over the box in a frame whose selection update left a warning set; null until
  // PrepareDialog.
  CInputWarning* GetInputWarning() const { return m_pInputWarning.get(); }
  bool IsCursorShown() const;

 private:
  enum ETexture {
    CORNER,
    EDGE,
    FILL,
    SELECTED_EDGE,
    SELECTED_CENTRE,
    UNSELECTED_EDGE,
    UNSELECTED_CENTRE,
    kTextureCount
  };

  // Runs the storage's call with the cursor's visibility kept.
  template <class Call>
  bool KeepingCursor(Call call);
  void SetCursorShown(bool shown) const;
  void UpdateSelection(int32_t buttons);
  void Draw(const char* title, const char* text, const char* firstButton, const char* secondButton) const;
  void DrawPanel() const;
  void DrawButton(const SPoint2D& centre, const char* label, bool selected) const;
  void DrawText(const char* text) const;
  void PrintCentred(const SPoint2D& at, float height, const char* text) const;

  uint32_t m_nRecordSize;
  CBaseDataIniter* m_pDataIniter = nullptr;
  CFont* m_pFont = nullptr;
  TextureRecord* m_aTextures[kTextureCount] = {};
  std::unique_ptr<CSprite2DNode> m_pCursorNode;
  std::unique_ptr<CBusyIndicator> m_pBusyIndicator;
  std::unique_ptr<CInputWarning> m_pInputWarning;
  void* m_pOwner = nullptr;
  int32_t m_nSelection = -1;
  SPoint2D m_PointerSeen = {-1.0f, -1.0f};  // where the pointer stood in the last frame
  bool m_bReady = false;
  float m_fTime = 0.0f;  // seconds since the last load or save began
  TextureRecord* m_pSaveBackground = nullptr;
};

// The start-up load: the save over the record, checked by the initer; when there is none, or
// it is damaged, the initer's defaults, written at once. False when the defaults had to be
// written.
bool LoadSaveOrWriteDefaults(CDataSaver& saver);

}  // namespace Kestrom
