#include "support/PathUtils.h"

#include "support/Host.h"
#include "support/TextUtils.h"

std::string RemoveTrailingBackslash(const std::string& S) {
  if (!S.empty() && S.back() == '/') return S.substr(0, S.size() - 1);
  return S;
}

std::string ProgramFolder(int LevelsUp) {
  std::string Folder = CutAtLastChar(host::Host().ExecutablePath(), '/') + "/";
  for (int Level = 0; Level < LevelsUp; ++Level)
    Folder = CutAtLastChar(CutAtLastChar(Folder, '/'), '/') + "/";
  return Folder;
}
