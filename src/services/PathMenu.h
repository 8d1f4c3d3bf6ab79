#pragma once
// The path menu: a popup that shows a file path as an indented tree with the
// file's properties below, and opens the part the user picks. Portable: the
// menu's content is computed here without Windows and tested natively.
#include "util/Path.h"

#include <string>
#include <vector>

constexpr int kPathMenuMaxComponents = 50;

struct PathMenuItem {
    unsigned command = 0;   // 0 for the separator
    std::string text;
    bool separator = false;
};

struct PathMenuModel {
    std::vector<std::string> components;  // the path split at "\" (at most 50)
    std::vector<PathMenuItem> items;      // in menu order
    std::string path;                     // as given
};

// The path whose properties the menu shows: as given, without a trailing
// "\" unless it is a drive root.
std::string PathForProperties(const std::string& path);

// False (and an empty model) for an empty path or one without ":\". A path
// deeper than 50 components shows its first 50 levels; each tree item is
// still a true prefix of the path and the information items name it whole.
bool BuildPathMenu(const std::string& path, const FilePropertyTexts& properties, PathMenuModel& model);
// The path an item stands for: components 1 ... k joined by "\" for a tree
// item (a bare drive gets its "\"), the whole path for an information item,
// empty for anything else.
std::string PathForCommand(const PathMenuModel& model, unsigned command);

// The hidden window that owns the path menu: a popup of visible style with
// an empty caption, 100 x 100 at (10000, 10000), owned by the frame (an
// HWND), accepting dropped files.
class FolderMenuWindow {
public:
    static bool Create(void* frame);
    static void Destroy();
    static void* Window();  // the HWND, or null
};

// Shows the path menu at the pointer (centred on it horizontally) and
// answers the command chosen, 0 for none or for a path that is not an
// absolute drive path. With allowOpen, the chosen path (when longer than 2
// bytes) is opened with the shell; a shell failure shows nothing. Without
// FolderMenuWindow the menu is owned by a window made for the moment.
unsigned ShowPathMenu(const std::string& path, bool allowOpen);
