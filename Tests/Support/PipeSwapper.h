#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

// A path that turns into a named pipe and back into a regular file, again and again, on a
// thread of its own while it lives: whatever opens it must read the file or refuse the pipe
// at once. An opener that waits on the pipe is let go after a while (a writer opens it), so
// that a test of it fails rather than hangs. Header only: the file system's calls are the
// system's own.
class CPipeSwapper {
 public:
  // The path, the file (holding text) and the pipe are made in folder.
  CPipeSwapper(const std::string& folder, const std::string& text)
      : m_szPath(folder + "/swapped"),
        m_szFile(folder + "/file"),
        m_szPipe(folder + "/pipe"),
        m_szLink(folder + "/link") {
    const int file = open(m_szFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file >= 0) {
      m_bReady = write(file, text.data(), text.size()) == static_cast<ssize_t>(text.size());
      close(file);
    }
    m_bReady = m_bReady && mkfifo(m_szPipe.c_str(), 0600) == 0 && symlink(m_szFile.c_str(), m_szPath.c_str()) == 0;
    m_Swapper = std::thread([this] { Swap(); });
    m_Releaser = std::thread([this] { Release(); });
  }
  ~CPipeSwapper() { Stop(); }
  CPipeSwapper(const CPipeSwapper&) = delete;
  CPipeSwapper& operator=(const CPipeSwapper&) = delete;

  bool IsReady() const { return m_bReady; }
  const std::string& GetPath() const { return m_szPath; }
  // Whether an opener had to be let go off the pipe; call after Stop.
  bool WasWaitedOn() const { return m_bReleased; }
  void Stop() {
    m_bDone = true;
    if (m_Swapper.joinable()) m_Swapper.join();
    if (m_Releaser.joinable()) m_Releaser.join();
  }

 private:
  // A link to the pipe or to the file takes the path's place in one step.
  void Swap() {
    for (bool toPipe = true; !m_bDone; toPipe = !toPipe) {
      unlink(m_szLink.c_str());
      if (symlink((toPipe ? m_szPipe : m_szFile).c_str(), m_szLink.c_str()) == 0) {
        rename(m_szLink.c_str(), m_szPath.c_str());
      }
    }
  }

  void Release() {
    const auto start = std::chrono::steady_clock::now();
    while (!m_bDone && std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    while (!m_bDone) {
      const int writer = open(m_szPipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (writer >= 0) {
        m_bReleased = true;
        close(writer);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  std::string m_szPath, m_szFile, m_szPipe, m_szLink;
  bool m_bReady = false;
  std::atomic<bool> m_bDone{false};
  std::atomic<bool> m_bReleased{false};
  std::thread m_Swapper;
  std::thread m_Releaser;
};
