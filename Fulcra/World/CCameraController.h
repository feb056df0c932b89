#pragma once

// The base of the camera controllers: something that moves a view camera once a frame from
// the player's input.

#include <cstdint>

#include "Fulcra/Core/CMemWatch.h"

class CViewCamera;

class CCameraController : public CMemWatch {
 public:
  virtual void SetCamera(CViewCamera* camera) = 0;
  // Once a frame.
  virtual void Update(float unused) = 0;
  virtual void SetSpeed(float speed) = 0;
  virtual float GetSpeed() const = 0;

  bool m_bEnabled = true;  // for the owner to read: the controller itself never checks it

 protected:
  CViewCamera* m_pCamera = nullptr;
  float m_fSpeed = 20.0f;
  int m_nSavedCursorX = 0;  // desktop pixels where the look button went down
  int m_nSavedCursorY = 0;
  int m_nCursorX = 0;  // desktop pixels as last read
  int m_nCursorY = 0;
};
