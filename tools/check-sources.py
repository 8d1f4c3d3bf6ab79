#!/usr/bin/env python3
"""Checks the shape of src/: no source includes a folder above its own
layer, and the Windows-only sources are exactly those listed in
cmake/windows-sources.cmake (so a file cannot leave the native build, where
the sanitizers run, by gaining a Windows include unnoticed).

The layers, lowest first. A folder may include its own files and those of
every folder listed before it; res/ holds only resource ids and may be used
by all. The README's layout table follows this order."""
import os, re, sys

LAYERS = [
    "framework",   # our thin layer over Win32
    "util",        # text, numbers, paths, files, process globals
    "services",    # message boxes, placement, screen area, path menu
    "design",      # panel designs, design and colour-set lists
    "fonts",       # font settings
    "buttons",     # button record, button list, menu entry table, associations
    "files",       # the settings file and the panel files
    "launch",      # resolving, running, bulk registration
    "render",      # cell grids, drawing, shapes, panel body, parts, dragging
    "panel",       # the panel window
    "freebutton",  # free button windows
    "input",       # input history, key box, text entry boxes
    "dialogs",     # dialogs that work on buttons and panels
    "options",     # the settings sheet
    "app",         # application, frame, panel management, menus, commands
]
SHARED = {"res"}

include_re = re.compile(r'^\s*#\s*include\s*"([A-Za-z0-9_]+)/')
windows_re = re.compile(r'^[ \t]*#[ \t]*include[ \t]*[<"](framework/|windows|shlobj|shellapi|shlwapi|commctrl|'
                        r'commdlg|objbase|shobjidl|winuser|wingdi|wincon|mmsystem|uxtheme|dwmapi)', re.I)

def check_windows_list(root):
    listed = set()
    with open(os.path.join(root, "cmake", "windows-sources.cmake"), encoding="utf-8") as fh:
        for line in fh:
            line = line.strip()
            if line.startswith("src/"):
                listed.add(line)
    failures = []
    seen = set()
    for dirpath, _, names in os.walk(os.path.join(root, "src")):
        for name in sorted(names):
            if not name.endswith(".cpp") or name.endswith(".native.cpp"):
                continue
            rel = os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/")
            if rel.startswith("src/framework/") or rel == "src/app/Main.cpp":
                continue
            seen.add(rel)
            with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as fh:
                windows = any(windows_re.match(line) for line in fh)
            if windows and rel not in listed:
                failures.append(f"{rel}: includes a Windows header but is not in cmake/windows-sources.cmake")
            if not windows and rel in listed:
                failures.append(f"{rel}: listed in cmake/windows-sources.cmake but includes no Windows header")
    for rel in sorted(listed - seen):
        failures.append(f"{rel}: listed in cmake/windows-sources.cmake but does not exist")
    return failures

def main(root):
    rank = {name: i for i, name in enumerate(LAYERS)}
    src = os.path.join(root, "src")
    failures = []
    for folder in sorted(os.listdir(src)):
        path = os.path.join(src, folder)
        if not os.path.isdir(path) or folder in SHARED:
            continue
        if folder not in rank:
            failures.append(f"src/{folder}/: a folder that is no layer (add it to tools/check-sources.py)")
            continue
        for dirpath, _, names in os.walk(path):
            for name in sorted(names):
                if not name.endswith((".h", ".cpp")):
                    continue
                file = os.path.join(dirpath, name)
                with open(file, encoding="utf-8", errors="replace") as fh:
                    for number, line in enumerate(fh, 1):
                        m = include_re.match(line)
                        if not m:
                            continue
                        target = m.group(1)
                        if target in SHARED or target == folder:
                            continue
                        if target not in rank:
                            failures.append(f"{os.path.relpath(file, root)}:{number}: includes unknown folder {target}/")
                        elif rank[target] > rank[folder]:
                            failures.append(f"{os.path.relpath(file, root)}:{number}: {folder}/ includes {target}/, a layer above it")
    failures += check_windows_list(root)
    for f in failures:
        print(f)
    print(f"source check: {len(failures)} problem(s)")
    return 1 if failures else 0

if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")))
