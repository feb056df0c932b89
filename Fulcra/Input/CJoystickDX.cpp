/*
 * Opens the first keyboard, the first pointer device and up to nine game controllers, polls them
 * each frame into current and previous state, and hands each bound control the state of its
 * device. Create builds the single set, gives every key code a fallback name and opens the
 * devices. Update then polls the devices, runs the controls through the bound-slot list and, while
 * a slot is being captured, runs capture. Destroy releases the devices and deletes every control.
 * SetControl rebuilds the bound list, which UpdateControls relies on.
 */
#include "Fulcra/Input/CJoystickDX.h"

#include <cstring>

#include "Fulcra/Core/CStr.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Input/CJoystickDX_Controls.h"
#include "Platform/Input/InputSystem.h"

CJoystickDX* CJoystickDX::s_pSet = nullptr;
// Names for key codes 0..255: "KB<code>" by default, replaced by the keyboard's own names for the
// keys it enumerates.
char CJoystickDX::s_szKeyNames[256][16];

namespace {

// A device that keeps reporting input loss is left unacquired for the frame rather
// than asked forever.
const int kMaxAcquireAttempts = 8;
const int32_t kAxisRange = 1000;

void KeepNames(CJoystickDX::SDevice& device, const Platform::DeviceInstance& instance) {
  SCharBuf(device.szInstanceName).Format("%s", instance.instanceName);
  SCharBuf(device.szProductName).Format("%s", instance.productName);
}

void UpdateDevice(CJoystickDX::SDevice& device, uint32_t stateSize) {
  // previous takes current before the read, so when the read fails both hold the last good state.
  device.previous = device.current;
  // A failed poll triggers a reacquire, tried up to eight times in all while the device reports
  // input loss; any other result stops the retries at once. A successful poll leaves bAcquired as
  // it was.
  if (!Platform::Succeeded(device.pDevice->Poll())) {
    Platform::InputResult result = device.pDevice->Acquire();
    for (int attempt = 1; result == Platform::InputResult::InputLost && attempt < kMaxAcquireAttempts; ++attempt) {
      result = device.pDevice->Acquire();
    }
    device.bAcquired = Platform::Succeeded(result);
  }
  // Only an acquired device is read; a failed read clears bAcquired, so StateOf gives its controls
  // null.
  if (device.bAcquired && !Platform::Succeeded(device.pDevice->GetDeviceState(stateSize, &device.current))) {
    device.bAcquired = false;
  }
}

void ReleaseDevice(CJoystickDX::SDevice& device) {
  // Lets the destructor release devices that were never opened.
  if (device.pDevice == nullptr) return;
  device.pDevice->Unacquire();
  delete device.pDevice;
  device.pDevice = nullptr;
}

}  // namespace

void CJoystickDX::Create() {
  // A second Create is ignored.
  if (s_pSet != nullptr) return;
  s_pSet = new CJoystickDX();
  s_pSet->m_pInput = new Platform::InputSystem();
  for (uint32_t code = 0; code < 256; ++code) SCharBuf(s_szKeyNames[code]).Format("KB%u", code);
  s_pSet->OpenDevices();
}

void CJoystickDX::OpenDevices() {
  using namespace Platform;
  // The keyboard is opened first so its key names can be enumerated straight after; key ids of 256
  // and up keep no name.
  OpenFirst(DeviceClass::Keyboard, DataFormat::Keyboard, m_devices.keyboard, "No keyboard detected");
  for (const DeviceObject& key : m_devices.keyboard.pDevice->EnumObjects(ObjectKind::Key)) {
    if (key.id < 256) SCharBuf(s_szKeyNames[key.id]).Format("%s", key.name);
  }
  OpenFirst(DeviceClass::Pointer, DataFormat::Mouse, m_devices.mouse, "No mouse detected");

  for (const DeviceInstance& instance : m_pInput->EnumDevices(DeviceClass::GameController)) {
    // Controllers past nine are ignored, and one the system fails to create is skipped without
    // using a slot.
    if (m_devices.nControllers == kMaxControllers) break;
    InputDevice* device = m_pInput->CreateDevice(instance);
    if (device == nullptr) continue;
    SDevice& controller = m_devices.controllers[m_devices.nControllers++];
    KeepNames(controller, instance);
    controller.pDevice = device;
    device->SetDataFormat(DataFormat::Joystick);
    // Controllers are opened exclusively, unlike the shared keyboard and mouse.
    device->SetCooperativeLevel(kExclusive | kForeground);
    for (const DeviceObject& axis : device->EnumObjects(ObjectKind::Axis)) {
      // Every axis reports -1000..1000, so full deflection one way reads -1000.
      device->SetAxisRange(axis.id, -kAxisRange, kAxisRange);
    }
  }
}

void CJoystickDX::OpenFirst(Platform::DeviceClass deviceClass, Platform::DataFormat format, SDevice& device,
                            const char* missing) {
  const auto found = m_pInput->EnumDevices(deviceClass);
  if (found.empty()) FATAL("%s", missing);
  KeepNames(device, found[0]);
  device.pDevice = m_pInput->CreateDevice(found[0]);
  device.pDevice->SetDataFormat(format);
  device.pDevice->SetCooperativeLevel(Platform::kNonExclusive | Platform::kForeground);
}

void CJoystickDX::Update() {
  // Does nothing before Create or after Destroy.
  if (s_pSet == nullptr) return;
  s_pSet->UpdateDevices();
  s_pSet->UpdateControls();
  // Capture runs after the controls have read this frame's state.
  if (s_pSet->m_nCaptureSlot != kNoCapture) s_pSet->UpdateCapture();
}

void CJoystickDX::UpdateDevices() {
  for (uint32_t i = 0; i < m_devices.nControllers; ++i) {
    UpdateDevice(m_devices.controllers[i], sizeof(Platform::JoystickState));
  }
  UpdateDevice(m_devices.keyboard, sizeof(Platform::KeyboardState));
  UpdateDevice(m_devices.mouse, sizeof(Platform::MouseState));
}

const CJoystickDX::UDeviceState* CJoystickDX::StateOf(uint8_t device) const {
  const SDevice* source = nullptr;
  // 255 and 254 name the keyboard and the mouse, and 0..nControllers-1 a controller; any other
  // index, or a device not acquired this frame, yields null.
  if (device == kKeyboardDevice) {
    source = &m_devices.keyboard;
  } else if (device == kMouseDevice) {
    source = &m_devices.mouse;
  } else if (device < m_devices.nControllers) {
    source = &m_devices.controllers[device];
  }
  return source != nullptr && source->bAcquired ? &source->current : nullptr;
}

void CJoystickDX::UpdateControls() {
  for (uint32_t i = 0; i < m_devices.nBoundCount; ++i) {
    CControl* control = m_devices.slots[m_devices.boundSlots[i]];
    // A control gets null when its device is missing or unacquired.
    control->Update(StateOf(control->GetDevice()));
  }
}

void CJoystickDX::Destroy() {
  delete s_pSet;
  s_pSet = nullptr;
}

CJoystickDX::~CJoystickDX() {
  for (uint32_t i = 0; i < m_devices.nControllers; ++i) ReleaseDevice(m_devices.controllers[i]);
  ReleaseDevice(m_devices.keyboard);
  ReleaseDevice(m_devices.mouse);
  // Deletes the control in every slot; deleting a null slot does nothing.
  for (CControl*& control : m_devices.slots) {
    delete control;
    control = nullptr;
  }
  // The input system is deleted last, after every device it created has been released.
  delete m_pInput;
}

void CJoystickDX::RebuildBoundList() {
  m_devices.nBoundCount = 0;
  // Slots are listed in ascending order; at most 255 can be bound, which fits the uint8_t count.
  for (uint32_t slot = 0; slot < kSlotCount; ++slot) {
    if (m_devices.slots[slot] != nullptr) m_devices.boundSlots[m_devices.nBoundCount++] = static_cast<uint8_t>(slot);
  }
}

void CJoystickDX::SetControl(uint8_t slot, CControl* control) {
  // Even for an out-of-range slot the set takes ownership and deletes the control.
  if (slot >= kSlotCount) {
    delete control;
    return;
  }
  delete m_devices.slots[slot];
  m_devices.slots[slot] = control;
  RebuildBoundList();
}

CJoystickDX::CControl* CJoystickDX::GetControl(uint8_t slot) const {
  return slot < kSlotCount ? m_devices.slots[slot] : nullptr;
}

void CJoystickDX::StartCapture(uint8_t slot, CaptureMode mode) {
  // Slot 255 is out of range and equals kNoCapture, so it cancels capture.
  m_nCaptureSlot = slot < kSlotCount ? slot : kNoCapture;
  m_nCaptureMode = mode;
}
