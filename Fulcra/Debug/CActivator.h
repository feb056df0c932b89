#pragma once

// Something that can be switched on and off.
class CActivator {
 public:
  virtual void SetActive(bool active) { m_bActive = active; }
  virtual ~CActivator() = default;
  bool IsActive() const { return m_bActive; }

 private:
  bool m_bActive = false;
};
