#!/usr/bin/env python3
"""Copies a source tree, writing every non-ASCII character as octal escapes of
its code page 932 bytes, for compilers that only know UTF-8 (clang)."""
import os, re, shutil, sys

src, dst = sys.argv[1], sys.argv[2]
nonascii = re.compile(r'[^\x00-\x7f]+')

def esc(m):
    return ''.join('\\%03o' % b for b in m.group(0).encode('cp932', errors='replace'))

tops = ('src', 'tests', 'cmake', 'bench')
# Files that left the checkout (moved, removed) must leave the copy too, or
# its glob would still compile them.
for top in tops:
    for root, dirs, files in os.walk(os.path.join(dst, top)):
        rel = os.path.relpath(root, dst)
        for f in files:
            if not os.path.exists(os.path.join(src, rel, f)):
                os.remove(os.path.join(root, f))
for top in tops:
    for root, dirs, files in os.walk(os.path.join(src, top)):
        rel = os.path.relpath(root, src)
        os.makedirs(os.path.join(dst, rel), exist_ok=True)
        for f in files:
            a, b = os.path.join(root, f), os.path.join(dst, rel, f)
            if f.endswith(('.cpp', '.h')):
                text = open(a, encoding='utf-8').read()
                # Comments may hold any text; escapes are only needed in literals
                # but harmless elsewhere, so the whole file is rewritten.
                new = nonascii.sub(esc, text)
                if not os.path.exists(b) or open(b, encoding='utf-8').read() != new:
                    open(b, 'w', encoding='utf-8').write(new)
            else:
                if not os.path.exists(b) or os.path.getmtime(a) > os.path.getmtime(b):
                    shutil.copy2(a, b)
shutil.copy2(os.path.join(src, 'CMakeLists.txt'), os.path.join(dst, 'CMakeLists.txt'))
