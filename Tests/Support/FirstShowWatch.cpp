/*
 * Records the size at which each named top-level window first showed on an X display, using a
 * connection of its own. The constructor selects substructure events on the root window so that
 * new windows are announced, then starts a thread. That thread drains pending events into Take and
 * otherwise waits on the server socket. Take keeps each created window's latest size and, when a
 * window maps, stores that size under its title. All of this state is guarded by m_Mutex, and
 * SizeAtFirstShow polls the title map until the title appears or the wait runs out.
 */
#include "Support/FirstShowWatch.h"

#include <X11/Xlib.h>
#include <poll.h>

#include "Support/ProgressWait.h"

namespace {

const int kPollMs = 50;
const std::chrono::milliseconds kCheckStep(50);

}  // namespace

CFirstShowWatch::CFirstShowWatch(const std::string& display) : m_pConnection(XOpenDisplay(display.c_str())) {
  // When the display cannot be opened, no thread starts, so SizeAtFirstShow waits out its limit
  // and answers 0 x 0.
  if (!m_pConnection) return;
  XSelectInput(m_pConnection, DefaultRootWindow(m_pConnection), SubstructureNotifyMask);
  // XSync makes the server apply the root selection before the thread starts, so windows created
  // after construction are reported.
  XSync(m_pConnection, False);
  m_Thread = std::thread([this] { Watch(); });
}

CFirstShowWatch::~CFirstShowWatch() {
  m_bStop = true;
  // The thread is joined before the connection closes, because the thread reads from that
  // connection until m_bStop is seen.
  if (m_Thread.joinable()) m_Thread.join();
  if (m_pConnection) XCloseDisplay(m_pConnection);
}

SWindowSize CFirstShowWatch::SizeAtFirstShow(const std::string& title, std::chrono::seconds limit) const {
  CProgressWait wait(0, limit);
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(m_Mutex);
      const auto found = m_FirstShown.find(title);
      if (found != m_FirstShown.end()) return found->second;
    }
    // The map is checked once more before the limit is tested, so a window that showed in the
    // final step is still reported.
    if (wait.IsOver()) return {};
    std::this_thread::sleep_for(kCheckStep);
  }
}

void CFirstShowWatch::Watch() {
  while (!m_bStop) {
    while (XPending(m_pConnection)) {
      XEvent event;
      XNextEvent(m_pConnection, &event);
      Take(event);
    }
    pollfd server{ConnectionNumber(m_pConnection), POLLIN, 0};
    // poll waits at most 50 ms for the server socket, so a stop is noticed within that time even
    // when no events arrive.
    poll(&server, 1, kPollMs);
  }
}

// A window manager takes a new window into a frame of its own before it shows it: the
// window's own events follow it there, so each new window is watched itself at once.
void CFirstShowWatch::Take(const XEvent& event) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  switch (event.type) {
    case CreateNotify:
      XSelectInput(m_pConnection, event.xcreatewindow.window, StructureNotifyMask);
      // Each new window also selects its own structure events, so its size is tracked even after a
      // window manager reparents it out from under the root.
      m_Sizes[event.xcreatewindow.window] = {event.xcreatewindow.width, event.xcreatewindow.height};
      break;
    case ConfigureNotify:
      // Sizes are kept only for windows whose creation was seen; others are ignored.
      if (m_Sizes.count(event.xconfigure.window))
        m_Sizes[event.xconfigure.window] = {event.xconfigure.width, event.xconfigure.height};
      break;
    case MapNotify: {
      const auto known = m_Sizes.find(event.xmap.window);
      char* name = nullptr;
      // A map of an untracked window, or of one without a name, records nothing.
      if (known == m_Sizes.end() || !XFetchName(m_pConnection, event.xmap.window, &name) || !name) break;
      // emplace leaves an existing entry as it is, so only a title's first showing is kept and
      // later maps of that title change nothing.
      m_FirstShown.emplace(name, known->second);
      XFree(name);
      break;
    }
    default:
      break;
  }
}
