#include "Support/ProgramWindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

#include "Support/VirtualDisplay.h"

namespace {

// About a frame of the program, so that a wait ends soon after what it looks for shows.
const std::chrono::milliseconds kPollStep(20);
// How often a wait for frames looks whether it is over.
const int kFrameCheckMs = 250;
const std::chrono::seconds kWindowManagerStart(30);
// A loading program draws no frames for a while.
const std::chrono::seconds kFrameLimit(60);
// A frame under way when the change came may have pumped its input before it: the last of
// these did after.
const int kFramesPerChange = 3;
const std::chrono::seconds kXdoToolLimit(60), kSearchLimit(5), kShownLimit(30);
// The window that takes the focus from the program's, in its corner.
const unsigned kOtherWindowSize = 100;

// Polls until the test holds; false when the wait is over first.
template <typename Test>
bool PollWhile(CProgressWait wait, Test test) {
  for (;;) {
    if (test()) return true;
    if (wait.IsOver()) return false;
    std::this_thread::sleep_for(kPollStep);
  }
}

// A manager that follows the desktop conventions names its check window on the root.
bool HasWindowManager(Display* connection) {
  const Atom check = XInternAtom(connection, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(connection, DefaultRootWindow(connection), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &count, &after, &data);
  if (data) XFree(data);
  return status == Success && count == 1;
}

bool EndsTheWindow(const XEvent& event) { return event.type == UnmapNotify || event.type == DestroyNotify; }

}  // namespace

// Damage comes in rectangles, a frame's picture possibly in several: a frame is drawn once
// the rectangles since the last one cover the window's area.
bool CProgramWindow::NextFrame(CProgressWait& wait, bool& gone) const {
  const SWindowSize size = GetSize();
  const long long area = (long long)size.width * size.height;
  long long drawn = 0;
  for (;;) {
    while (XPending(m_pConnection)) {
      XEvent event;
      XNextEvent(m_pConnection, &event);
      gone = gone || EndsTheWindow(event);
      if (event.type == m_nDamageEvent + XDamageNotify) {
        const XRectangle& rectangle = reinterpret_cast<const XDamageNotifyEvent&>(event).area;
        drawn += (long long)rectangle.width * rectangle.height;
        wait.Drew();
      }
      if (gone || drawn >= area) return true;
    }
    if (wait.IsOver()) return false;
    pollfd server{ConnectionNumber(m_pConnection), POLLIN, 0};
    poll(&server, 1, kFrameCheckMs);
  }
}

namespace {

std::string CommandLine(const std::string& display, const std::string& arguments, std::chrono::seconds limit) {
  return "DISPLAY=" + display + " timeout " + std::to_string(limit.count()) + " xdotool " + arguments;
}

// The program's window goes when it ends, and its damage with it: requests on either fail
// without ending the test.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

bool ColoursWithin(uint32_t a, const uint8_t (&rgb)[3], int tolerance) {
  for (int channel = 0; channel < 3; ++channel) {
    const int value = int((a >> (16 - 8 * channel)) & 0xFF);
    if (std::abs(value - int(rgb[channel])) > tolerance) return false;
  }
  return true;
}

// evilwm's default font is not among the server's built-in ones.
CWindowManager::CWindowManager(const std::string& display, EWindowManager manager)
    : m_Process(StartProgram(manager == EWindowManager::kEvilwm ? std::vector<std::string>{"evilwm", "-fn", "fixed"}
                                                                : std::vector<std::string>{"openbox"},
                             {"DISPLAY=" + display})) {
  Display* connection = XOpenDisplay(display.c_str());
  if (!connection) return;
  m_bRunning = m_Process.IsStarted() &&
               PollWhile(CProgressWait(0, kWindowManagerStart), [&] { return HasWindowManager(connection); });
  XCloseDisplay(connection);
}

CProgramWindow::CProgramWindow(const std::string& display)
    : m_Display(display), m_pConnection(XOpenDisplay(display.c_str())) {
  XSetErrorHandler(IgnoreError);
}

template <typename Test>
bool CProgramWindow::PollUntil(std::chrono::milliseconds limit, Test test) const {
  return PollWhile(CProgressWait(m_nProgram, limit), test);
}

CProgramWindow::~CProgramWindow() {
  if (!m_pConnection) return;
  if (m_nDamage) XDamageDestroy(m_pConnection, m_nDamage);
  XCloseDisplay(m_pConnection);
}

bool CProgramWindow::Find(const char* title, std::chrono::seconds limit) {
  // The window exists hidden while the device is made; only a shown window takes input.
  // xdotool gives up when a window goes while it looks (the program's or the manager's
  // short-lived ones), so the search starts again until the limit.
  const std::string search = "search --sync --onlyvisible --name '^" + std::string(title) + "$' | head -n 1";
  // Each search is as short as a poll, so that the wait looks at the program between them.
  std::string found;
  PollUntil(limit, [&] {
    found = CommandOutput(CommandLine(m_Display, search, kSearchLimit));
    return !found.empty();
  });
  m_nWindow = found.empty() ? 0 : std::stoul(found);
  int error = 0;
  if (!m_nWindow || !m_pConnection || !XDamageQueryExtension(m_pConnection, &m_nDamageEvent, &error)) return false;
  m_nDamage = XDamageCreate(m_pConnection, m_nWindow, XDamageReportRawRectangles);
  XSelectInput(m_pConnection, m_nWindow, StructureNotifyMask);
  return true;
}

SWindowSize CProgramWindow::GetSize() const {
  XWindowAttributes attributes{};
  if (!m_pConnection || !m_nWindow || !XGetWindowAttributes(m_pConnection, m_nWindow, &attributes)) return {};
  return {attributes.width, attributes.height};
}

testing::AssertionResult CProgramWindow::WaitForSize(SWindowSize size, std::chrono::seconds limit) const {
  if (PollUntil(limit, [&] { return GetSize() == size; })) return testing::AssertionSuccess();
  const SWindowSize last = GetSize();
  return testing::AssertionFailure() << "the window stays " << last.width << " x " << last.height;
}

uint32_t CProgramWindow::PixelAt(SWindowPixel pixel) const {
  if (!m_pConnection || !m_nWindow) return 0;
  // Read from the screen, as shown, at the window's place.
  const Window root = DefaultRootWindow(m_pConnection);
  int rootX = 0, rootY = 0;
  Window child = 0;
  XTranslateCoordinates(m_pConnection, m_nWindow, root, pixel.x, pixel.y, &rootX, &rootY, &child);
  XImage* image = XGetImage(m_pConnection, root, rootX, rootY, 1, 1, AllPlanes, ZPixmap);
  if (!image) return 0;
  const uint32_t colour = uint32_t(XGetPixel(image, 0, 0) & 0xFFFFFF);
  XDestroyImage(image);
  return colour;
}

testing::AssertionResult CProgramWindow::WaitForColour(const PlaceInWindow& place, const uint8_t (&rgb)[3],
                                                       int tolerance, std::chrono::seconds limit) const {
  SWindowPixel pixel;
  uint32_t last = 0;
  const auto shows = [&] {
    pixel = place(GetSize());
    last = PixelAt(pixel);
    return ColoursWithin(last, rgb, tolerance);
  };
  if (PollUntil(limit, shows)) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "(" << pixel.x << ", " << pixel.y << ") reads " << std::hex << last;
}

void CProgramWindow::MovePointer(SWindowPixel pixel) const {
  XdoTool("mousemove --sync --window " + std::to_string(m_nWindow) + " " + std::to_string(pixel.x) + " " +
          std::to_string(pixel.y));
}

void CProgramWindow::Click(SWindowPixel pixel) const {
  MovePointer(pixel);
  XdoTool("mousedown 1");
  XdoTool("mouseup 1");
}

void CProgramWindow::Press(const std::string& key) const {
  KeyDown(key);
  KeyUp(key);
}

void CProgramWindow::KeyDown(const std::string& key) const { XdoTool("keydown " + key); }

void CProgramWindow::KeyUp(const std::string& key) const { XdoTool("keyup " + key); }

void CProgramWindow::LendTheFocus(std::chrono::milliseconds away) const {
  if (!m_pConnection) return;
  const Window other = XCreateSimpleWindow(m_pConnection, DefaultRootWindow(m_pConnection), 0, 0, kOtherWindowSize,
                                           kOtherWindowSize, 0, 0, 0);
  XStoreName(m_pConnection, other, "another program");
  XMapWindow(m_pConnection, other);
  XFlush(m_pConnection);
  EXPECT_TRUE(PollUntil(kShownLimit, [&] {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(m_pConnection, other, &attributes) && attributes.map_state == IsViewable;
  })) << "the other window shows";
  // A program without the focus may draw nothing: no frames are waited for meanwhile.
  CommandOutput(CommandLine(m_Display, "windowactivate --sync " + std::to_string(other), kXdoToolLimit));
  std::this_thread::sleep_for(away);
  XdoTool("windowactivate --sync " + std::to_string(m_nWindow));
  XDestroyWindow(m_pConnection, other);
  XFlush(m_pConnection);
}

void CProgramWindow::Type(const std::string& letters) const {
  for (char letter : letters) Press(std::string(1, letter));
}

void CProgramWindow::DestroyFromOutside() const {
  if (!m_pConnection || !m_nWindow) return;
  XDestroyWindow(m_pConnection, m_nWindow);
  XSync(m_pConnection, False);
}

void CProgramWindow::CutItsClientOff() const {
  if (!m_pConnection || !m_nWindow) return;
  XKillClient(m_pConnection, m_nWindow);
  XSync(m_pConnection, False);
}

void CProgramWindow::WaitForFrames(int count) const {
  CProgressWait wait(m_nProgram, kFrameLimit);
  bool gone = false;
  // Whatever was drawn before counts for nothing.
  while (XPending(m_pConnection)) {
    XEvent event;
    XNextEvent(m_pConnection, &event);
    gone = gone || EndsTheWindow(event);
  }
  for (int frame = 0; frame < count && !gone; ++frame) {
    if (!NextFrame(wait, gone)) {
      ADD_FAILURE() << "the program draws no frames: " << wait.Describe();
      return;
    }
  }
}

void CProgramWindow::XdoTool(const std::string& arguments) const {
  CommandOutput(CommandLine(m_Display, arguments, kXdoToolLimit));
  WaitForFrames(kFramesPerChange);
}
