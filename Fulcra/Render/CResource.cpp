/*
 * Keeps every device resource in one list in creation order, and walks it from the newest end for
 * release, restore and final deletion. Adding restores the resource first, so it gets its device
 * object at once when a device exists.
 */
#include "Fulcra/Render/CResource.h"

#include <algorithm>
#include <vector>

#include "Fulcra/Core/Error.h"
#include "Platform/System/Thread.h"

namespace {

// Oldest first; walks go from the back.
std::vector<CResource*> g_DeviceResources;

const int kMemoryAttempts = 20;
const uint32_t kMemoryWaitMs = 100;

}  // namespace

void AddDeviceResource(CResource* resource) {
  resource->Restore();
  g_DeviceResources.push_back(resource);
}

void DeleteDeviceResource(CResource* resource) {
  const auto found = std::find(g_DeviceResources.begin(), g_DeviceResources.end(), resource);
  // Deleting what isn't listed (twice, or never made here) has no message of its own.
  if (found == g_DeviceResources.end()) FATAL("%s", "");
  g_DeviceResources.erase(found);
  delete resource;
}

void ReleaseAllDeviceResources() {
  for (auto it = g_DeviceResources.rbegin(); it != g_DeviceResources.rend(); ++it) (*it)->Release();
}

void RestoreAllDeviceResources() {
  for (auto it = g_DeviceResources.rbegin(); it != g_DeviceResources.rend(); ++it) (*it)->Restore();
}

void DestroyDeviceResourceList() {
  while (!g_DeviceResources.empty()) {
    CResource* newest = g_DeviceResources.back();
    g_DeviceResources.pop_back();
    delete newest;
  }
}

uint32_t GetDeviceResourceCount() { return static_cast<uint32_t>(g_DeviceResources.size()); }

void WaitForDeviceMemory(int attempt, const char* what) {
  // CreateWaitingForMemory tries at most 20 times: attempts 0 to 18 each wait 100 ms, and a
  // failure on attempt 19 ends the program.
  if (attempt + 1 >= kMemoryAttempts) FATAL("Out of video memory for a %s", what);
  Platform::SleepMs(kMemoryWaitMs);
}
