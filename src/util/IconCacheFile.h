#pragma once
// The icon cache file: the pictures the painter made of icons that were read
// straight from their files, at the sizes it drew them, so that the next
// start paints them without reading a single source (under Wine making an
// icon costs a millisecond or more, reading its picture nothing). It is the
// program's own file beside it, never edited by hand; deleting it loses
// nothing. Binary, little-endian:
//
//   "ZvIconCache" 0x1A, version (u32), the system's icon sizes the icons
//   were loaded at (u32: the shell's large icon size times 65536 plus the
//   system icon size), entry count (u32),
//   entries, each:
//     path length (u16), path (code page 932 bytes, ASCII letters in lower
//     case, then zero bytes up to a multiple of 4, so that the pixels lie
//     on 4-byte bounds), icon index (u32), picture size (u16: the picture is size x size
//     pixels), the source's last write time (u64, 100 ns units), byte size
//     (u64) and attributes (u32), the pixels (size x size x 4 bytes: blue,
//     green, red premultiplied by alpha, alpha; top row first),
//   a checksum of everything before it (u64: FNV-1a over little-endian
//   8-byte words, each product folded with itself shifted right by 29,
//   then plain FNV-1a over the last bytes).
//
// A file that is not exactly that (another version, a wrong checksum, a
// field out of range, bytes left over) is refused whole; the program then
// starts without it and writes a new one.
//
// Portable: no Windows header.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace iconcache {

constexpr std::uint32_t kVersion = 1;
constexpr int kMaxSide = 256;
constexpr std::size_t kMaxPathBytes = 1024;
constexpr std::size_t kMaxEntries = 65536;

// What the file system says of a source; a cached picture holds while this
// is unchanged.
struct Stamp {
    std::uint64_t written = 0;
    std::uint64_t size = 0;
    std::uint32_t attributes = 0;

    bool operator==(const Stamp& o) const
    {
        return written == o.written && size == o.size && attributes == o.attributes;
    }
};

// One picture. As parsed, the texts are views into the file's bytes.
struct Entry {
    std::string_view path;
    int index = 0;
    int size = 0;
    Stamp stamp;
    std::string_view pixels;   // size * size * 4 bytes
};

struct Contents {
    std::uint32_t iconSizes = 0;
    std::vector<Entry> entries;   // in file order
};

// A whole file; false (and out empty) when the file is refused.
bool Parse(std::string_view bytes, Contents& out);

// The file of the contents; entries that are not Valid are left out.
std::string Format(const Contents& contents);

// The checksum a file ends with, of the bytes before it.
std::uint64_t Checksum(std::string_view bytes);

// Whether the entry can be written and read back: a path of 1 ...
// kMaxPathBytes bytes, an index of 0 or more, a size of 1 ... kMaxSide and
// exactly its pixels.
bool Valid(const Entry& entry);

} // namespace iconcache
