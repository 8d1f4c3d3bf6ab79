// What the path menu shows and what each of its items stands for.
#include "services/PathMenu.h"

#include "util/Mbcs.h"

namespace {

std::string Indent(size_t level)
{
    std::string text;
    for (size_t i = 0; i < level; ++i)
        text += "  ";
    return text;
}

} // namespace

// "C:\Data\" becomes "C:\Data", while "C:\" stays because the loop stops at three bytes.
std::string PathForProperties(const std::string& path)
{
    std::string p = path;
    while (p.size() > 3 && EndsWithChar(p, '\\'))
        p.pop_back();
    return p;
}

// Commands run without a gap: 1 to n for the tree, n+1 for the separator, then the information
// items. For "C:\A\b.txt" n is 3, so the separator is 4, size 5, created 6 and written 7.
// PathForCommand relies on this numbering.
bool BuildPathMenu(const std::string& path, const FilePropertyTexts& properties, PathMenuModel& model)
{
    model = PathMenuModel();
    if (path.empty() || FindInText(path, ":\\") == kNoPos)
        return false;
    // With the ending added, "C:\A" and "C:\A\" reach the split as the same text and give the same
    // tree.
    std::string full = path;
    if (!EndsWithChar(full, '\\'))
        full += '\\';
    std::vector<std::string> parts = SplitAtChar(full, '\\');
    if (parts.empty())
        return false;
    if (parts.size() > (size_t)kPathMenuMaxComponents)
        parts.resize(kPathMenuMaxComponents);
    model.path = path;
    model.components = parts;

    const unsigned n = (unsigned)parts.size();
    for (unsigned k = 1; k <= n; ++k) {
        PathMenuItem item;
        item.command = k;
        item.text = Indent(k - 1) + parts[k - 1];
        model.items.push_back(item);
    }
    PathMenuItem separator;
    separator.separator = true;
    separator.command = n + 1;
    model.items.push_back(separator);

    // Lines the information up with the deepest tree item; n is at least 1 here, so n - 1 cannot
    // wrap.
    const std::string indent = Indent(n - 1);
    auto info = [&](unsigned command, const std::string& text) {
        PathMenuItem item;
        item.command = command;
        item.text = indent + text;
        model.items.push_back(item);
    };
    if (properties.found) {
        info(n + 2, properties.size);
        info(n + 3, properties.created);
        if (properties.isFile)
            info(n + 4, properties.written);
    } else {
        info(n + 2, "★ " + properties.size);
    }
    return true;
}

std::string PathForCommand(const PathMenuModel& model, unsigned command)
{
    const unsigned n = (unsigned)model.components.size();
    if (command == 0 || n == 0)
        return std::string();
    if (command <= n) {
        // For C:, A, b.txt, command 2 gives "C:\A". Command 1 gives "C:", which Windows reads as
        // the current folder of that drive, hence the added backslash.
        std::string joined;
        for (unsigned k = 1; k <= command; ++k) {
            if (k > 1)
                joined += '\\';
            joined += model.components[k - 1];
        }
        if (joined.size() == 2 && joined[1] == ':')
            joined += '\\';
        return joined;
    }
    // Looked up rather than tested as a range, so the separator and a command this menu never had,
    // such as "written" for a folder, answer empty.
    for (const PathMenuItem& item : model.items)
        if (item.command == command && !item.separator)
            return model.path;
    return std::string();
}
