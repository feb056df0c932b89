#pragma once

// Every object of the graphics device lives in a CResource that keeps what it takes to
// make the object again, and every CResource sits in the device-resource list, so that
// a device reset or a switch between window and full screen can release every object
// and restore it afterwards. Resources are made by one creation function per kind and
// deleted with DeleteDeviceResource; the list belongs to the main thread.

#include <cstdint>
#include <cstring>

#include "Fulcra/Core/CMemWatch.h"
#include "Platform/Gfx/Device.h"

class CResource : public CMemWatch {
 public:
  // Drops the device object.
  virtual void Release() = 0;
  // Makes the device object again from the kept data; nothing while there is no device.
  virtual void Restore() = 0;
};

template <class TObject>
class CResourceFrom : public CResource {
 public:
  ~CResourceFrom() override { ReleaseObject(); }
  void Release() override { ReleaseObject(); }
  // None while released.
  TObject* GetObject() const { return m_pObject; }

 protected:
  // The resource's own reference only; whoever else holds the object keeps it.
  void ReleaseObject() {
    if (m_pObject) m_pObject->Release();
    m_pObject = nullptr;
  }

  TObject* m_pObject = nullptr;
};

// Puts a newly made resource in the list (newest first) after its first Restore.
void AddDeviceResource(CResource* resource);
// Makes a resource and lists it; what every creation function does.
template <class TResource, class... TArguments>
TResource* MakeDeviceResource(TArguments... arguments) {
  TResource* resource = new TResource(arguments...);
  AddDeviceResource(resource);
  return resource;
}
// Unlinks the resource and deletes it; a resource that isn't listed is a fatal error.
void DeleteDeviceResource(CResource* resource);
// Newest first.
void ReleaseAllDeviceResources();
void RestoreAllDeviceResources();
// Deletes every listed resource, newest first.
void DestroyDeviceResourceList();
uint32_t GetDeviceResourceCount();

// After a creation failed for want of memory: waits a little for memory to come free,
// or, once the attempts are used up, ends the program naming what couldn't be made.
void WaitForDeviceMemory(int attempt, const char* what);

// Runs create() again while it fails for want of memory.
template <class TCreate>
Platform::Gfx::Result CreateWaitingForMemory(const char* what, TCreate create) {
  Platform::Gfx::Result result;
  for (int attempt = 0; (result = create()) == Platform::Gfx::Result::OutOfMemory; ++attempt) {
    WaitForDeviceMemory(attempt, what);
  }
  return result;
}

// Copies bytes into a vertex or index buffer through its lock.
template <class TBuffer>
void CopyIntoBuffer(TBuffer* buffer, uint32_t offset, const void* data, uint32_t size) {
  void* target = nullptr;
  if (size == 0 || buffer->Lock(offset, size, &target, 0) != Platform::Gfx::Result::Ok) return;
  memcpy(target, data, size);
  buffer->Unlock();
}
