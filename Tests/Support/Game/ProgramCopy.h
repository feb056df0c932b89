#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Support/ProgressWait.h"
#include "Support/TempFolder.h"
#include "Support/VirtualDisplay.h"
#include "Tools/ContentBuilder/Writers/ArchiveWriter.h"

// A copy of the program beside a copy of the demo content with some files of its own (relative
// path and text), as loose files or only as the archive. Its user data folder (APPDATA) and its
// standard output and error files lie in a folder of their own.
//
// The copies are hard links to the build's files, where the file system allows (else real
// copies): a test changes a file of the copy only by the files it gives, or by removing the
// file before it puts something else in its place, never by writing into it.
class CProgramCopy {
 public:
  using Files = std::vector<std::pair<std::string, std::string>>;

  CProgramCopy(bool packed, const Files& files, const SArchiveOptions& options = SArchiveOptions()) {
    namespace fs = std::filesystem;
    const std::string content = packed ? m_Staging.GetPath() + "/Content" : GetContentPath();
    LinkFolder(PANNATO_BINARY_DIR "/Content", content);
    for (const auto& [path, text] : files) {
      const fs::path file = content + "/" + path;
      fs::remove(file);
      fs::create_directories(file.parent_path());
      std::ofstream(file, std::ios::binary) << text;
    }
    if (packed) {
      std::string error;
      EXPECT_TRUE(PackFolder(content, GetContentPath(), options, error)) << error;
      fs::remove_all(content);
    }
    LinkFile(PANNATO_BINARY_DIR "/Pannato", GetProgram());
  }
  std::string GetProgram() const { return m_Folder.GetPath() + "/Pannato"; }
  // The loose content folder, or the archive's name without its extension.
  std::string GetContentPath() const { return m_Folder.GetPath() + "/Content"; }
  std::string GetOutputPath() const { return m_Output.GetPath() + "/output.txt"; }
  std::string GetErrorPath() const { return m_Output.GetPath() + "/errors.txt"; }
  const std::string& GetDataFolder() const { return m_Data.GetPath(); }
  std::string GetSaveFolder() const { return m_Data.GetPath() + "/Pannato/Saves"; }

  // Starts the copy on the display with its standard output and error in their files.
  pid_t Start(const std::string& display) const {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, GetOutputPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, GetErrorPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const pid_t pid = StartProgram(
        {GetProgram()},
        {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", "ASAN_OPTIONS=detect_leaks=0", "APPDATA=" + GetDataFolder()},
        &actions);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
  }

  // Whether the started copy writes the text to its standard output within 30 seconds, as the
  // machine's load stretches them.
  bool WaitForOutput(const std::string& text) const {
    const auto deadline = std::chrono::steady_clock::now() + UnderLoad(std::chrono::seconds(30));
    while (ReadOutput().find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
  }

 private:
  std::string ReadOutput() const {
    std::ifstream output(GetOutputPath());
    return std::string(std::istreambuf_iterator<char>(output), std::istreambuf_iterator<char>());
  }
  static void LinkFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    std::filesystem::create_hard_link(from, to, error);
    if (error) std::filesystem::copy_file(from, to);
  }
  // Every file below the folder, in folders of the copy's own.
  static void LinkFolder(const std::string& from, const std::string& to) {
    namespace fs = std::filesystem;
    fs::create_directories(to);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from)) {
      const fs::path path = to + entry.path().string().substr(from.size());
      if (entry.is_directory()) {
        fs::create_directory(path);
      } else {
        LinkFile(entry.path(), path);
      }
    }
  }

  CTempFolder m_Folder;
  CTempFolder m_Staging;
  CTempFolder m_Data;
  CTempFolder m_Output;
};
