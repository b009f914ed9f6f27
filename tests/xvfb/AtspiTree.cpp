// Prints what a screen reader finds of one program through the accessibility bus: its
// accessible objects depth first, one a line, as "ROLE|NAME|DESCRIPTION" indented by
// their depth. The real-window tests read it to check what a player hears.
//   atspi_tree PROGRAM_NAME
#include <atspi/atspi.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string Owned(gchar* Text) {
  std::string Result = Text ? Text : "";
  g_free(Text);
  return Result;
}

void Print(AtspiAccessible* Object, int Depth) {
  if (Depth > 40) return;
  const std::string Role = Owned(atspi_accessible_get_role_name(Object, nullptr));
  const std::string Name = Owned(atspi_accessible_get_name(Object, nullptr));
  const std::string Description = Owned(atspi_accessible_get_description(Object, nullptr));
  std::printf("%*s%s|%s|%s\n", Depth * 2, "", Role.c_str(), Name.c_str(), Description.c_str());
  const int Count = atspi_accessible_get_child_count(Object, nullptr);
  for (int I = 0; I < Count; ++I) {
    AtspiAccessible* Child = atspi_accessible_get_child_at_index(Object, I, nullptr);
    if (!Child) continue;
    Print(Child, Depth + 1);
    g_object_unref(Child);
  }
}

}  // namespace

int main(int Argc, char** Argv) {
  if (Argc != 2) {
    std::fprintf(stderr, "usage: %s PROGRAM_NAME\n", Argv[0]);
    return 2;
  }
  if (atspi_init() < 0) {
    std::fprintf(stderr, "atspi_tree: no accessibility bus\n");
    return 1;
  }
  AtspiAccessible* Desktop = atspi_get_desktop(0);
  int Found = 0;
  std::string Others;
  const int Count = atspi_accessible_get_child_count(Desktop, nullptr);
  for (int I = 0; I < Count; ++I) {
    AtspiAccessible* App = atspi_accessible_get_child_at_index(Desktop, I, nullptr);
    if (!App) continue;
    const std::string Name = Owned(atspi_accessible_get_name(App, nullptr));
    if (g_ascii_strcasecmp(Name.c_str(), Argv[1]) == 0) {
      Print(App, 0);
      ++Found;
    } else {
      Others += " \"" + Name + "\"";
    }
    g_object_unref(App);
  }
  g_object_unref(Desktop);
  if (Found == 0) std::fprintf(stderr, "atspi_tree: no program named %s; there are%s\n", Argv[1], Others.empty() ? " none" : Others.c_str());
  return Found > 0 ? 0 : 1;
}
