/*
 * Carries out the logo calls of the start-up script: the setters store their values in the
 * settings, and each show hands those settings and a picture to the renderer, which runs the show
 * in its own loop and then drops the picture. Static and animated shows check their arguments as
 * script errors before anything loads. Folder shows switch the file system to loose files at the
 * working folder for their duration and put its mode and root back afterwards. The class is
 * exposed to scripts by name with its methods.
 */
#include "Framework/App/ksLogo.h"

#include <strings.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "Framework/Script/ksExposedClass.h"
#include "Framework/Script/ksScriptRestrictions.h"
#include "Framework/Script/ksScriptTimeLimit.h"
#include "Fulcra/Core/CVFS.h"
#include "Fulcra/Program/Engine.h"

namespace Kestrom {

namespace {

// Relative, and never above where it starts.
bool IsFolderBelow(const char* folder) {
  // Refused when absolute: a leading slash or backslash, or a drive letter followed by a colon.
  if (folder[0] == '/' || folder[0] == '\\' || (folder[0] != '\0' && folder[1] == ':')) return false;
  const std::string path(folder);
  // Walks the parts between separators; only a part that is exactly ".." is refused, so "a/../b"
  // fails while "..a" and the empty folder pass.
  size_t start = 0;
  for (;;) {
    const size_t end = path.find_first_of("/\\", start);
    // At the last part end is npos, and compare clamps the length to the rest of the string.
    if (path.compare(start, end - start, "..") == 0) return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

bool IsJpegFileName(const std::string& name) {
  // Case-insensitive, and the name must be longer than the extension, so ".jpg" alone does not
  // count.
  return name.size() > 4 && strcasecmp(name.c_str() + name.size() - 4, ".jpg") == 0;
}

// Between pictures: none follows once the script that shows them is past its time or its
// start-up was asked to stop, or once the application quits.
bool ShowsGoOn() { return !IsPastScriptTime() && EnginePumpMessages(); }

}  // namespace

CLogo::CLogo() : m_pRenderer(std::make_unique<CLogoRenderer>()) {}

CLogo::~CLogo() = default;

void CLogo::SetTime(float& setting, const char* method, float seconds) {
  // The setting changes only when IsScriptTime accepts the seconds; otherwise the old value stays.
  if (IsScriptTime(method, seconds)) setting = seconds;
}

void CLogo::LoadShow(const char* picture, bool localized) {
  // Prepare comes first, so that the input is flushed and the settings are in place before the
  // picture loads.
  m_pRenderer->Prepare(m_Settings);
  m_pRenderer->LoadPicture(picture, localized);
}

void CLogo::RunShow() {
  m_pRenderer->RunShow();
  // The picture is dropped and the previous texture manager made current again after every show,
  // however it ended.
  m_pRenderer->ReleasePicture();
}

void CLogo::ShowStatic(const char* picture, bool localized) {
  LoadShow(picture, localized);
  RunShow();
}

void CLogo::ShowAnimated(const char* picture, int32_t frameCount, int32_t rows, int32_t columns, float duration,
                         bool localized) {
  // Negative rows or columns count as 0 cells, so any frame count is refused; the product is taken
  // in 64 bits so that large sheets cannot overflow, e.g. 3 x 4 gives 12 and a count of 13 is
  // refused.
  const int64_t cells = int64_t{std::max(rows, 0)} * std::max(columns, 0);
  if (frameCount < 1 || frameCount > cells) {
    ReportBadScriptArgument("ShowAnimated: %d frames in %d x %d cells", frameCount, rows, columns);
    return;
  }
  if (frameCount > kMaxFrames) {
    ReportBadScriptArgument("ShowAnimated: %d frames, more than a logo's %d", frameCount, kMaxFrames);
    return;
  }
  // A duration IsScriptTime rejects stops the show before anything loads.
  if (!IsScriptTime("ShowAnimated", duration)) return;
  LoadShow(picture, localized);
  m_pRenderer->AnimatePicture(frameCount, rows, columns, duration);
  RunShow();
}

// The pictures are loose files below the working directory, so the file system reads loose
// files from there while they show.
void CLogo::ShowFromDir(const char* directory) {
  if (!IsFolderBelow(directory)) {
    PrintScriptMessage("ShowFromDir", "ShowFromDir: \"%s\" is not a folder below the working directory\n", directory);
    return;
  }
  // Without a file system nothing is shown and nothing changes.
  CVFS* vfs = CVFS::Get();
  if (!vfs) return;
  // Mode and root are saved here and restored after the loop, whether it ends or breaks.
  const bool archive = CVFS::IsArchiveMode();
  const std::string root = vfs->GetRootDirectory();
  CVFS::SetArchiveMode(false);
  vfs->SetBigfilePathDx(GetWorkingFolder().c_str());
  // The filter comes before the stop check, so non-picture files never end the listing early.
  for (const std::string& file : ListWorkingFolderFiles(directory)) {
    if (!IsJpegFileName(file)) continue;
    if (!ShowsGoOn()) break;
    // The name is the folder, a backslash and the file name without its four-character extension,
    // shown unlocalized so that the renderer searches its own forms.
    ShowStatic((std::string(directory) + "\\" + file.substr(0, file.size() - 4)).c_str(), false);
  }
  vfs->SetBigfilePathDx(root.c_str());
  CVFS::SetArchiveMode(archive);
}

const CExposedClass& CLogo::GetExposedClass() {
  // Built once on the first call; the strings are the names scripts use for each method.
  static const CExposedClass exposed("Kestrom::CLogo", DeleteExposed<CLogo>,
                                     {
                                         ExposedMethod("SetMinTime", &CLogo::SetMinTime),
                                         ExposedMethod("SetShowTime", &CLogo::SetShowTime),
                                         ExposedMethod("SetFadeTime", &CLogo::SetFadeTime),
                                         ExposedMethod("SetAllowCancel", &CLogo::SetAllowCancel),
                                         ExposedMethod("SetBackgroundColor", &CLogo::SetBackgroundColor),
                                         ExposedMethod("SetSize", &CLogo::SetSize),
                                         ExposedMethod("SetPos", &CLogo::SetPos),
                                         ExposedMethod("ShowStatic", &CLogo::ShowStatic),
                                         ExposedMethod("ShowAnimated", &CLogo::ShowAnimated),
                                         ExposedMethod("ShowFromDir", &CLogo::ShowFromDir),
                                     });
  return exposed;
}

}  // namespace Kestrom
