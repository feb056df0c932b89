#pragma once

#include <string>

// A fresh folder under the system's temporary directory, removed with its contents.
class CTempFolder {
 public:
  CTempFolder();
  ~CTempFolder();
  CTempFolder(const CTempFolder&) = delete;
  CTempFolder& operator=(const CTempFolder&) = delete;

  const std::string& GetPath() const { return m_szPath; }
  // Writes a file below the folder (making its folders) and returns its full path.
  std::string Write(const std::string& relative, const std::string& bytes) const;
  std::string Read(const std::string& relative) const;

 private:
  std::string m_szPath;
};

// Makes a folder the working directory while it lives.
class CWorkingFolder {
 public:
  explicit CWorkingFolder(const std::string& path);
  ~CWorkingFolder();
  CWorkingFolder(const CWorkingFolder&) = delete;
  CWorkingFolder& operator=(const CWorkingFolder&) = delete;

 private:
  std::string m_szPrevious;
};
