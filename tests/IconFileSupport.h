#pragma once
// Icon files made from scratch for the tests and benchmarks: .ico files and
// small resource-only .exe and .dll images, each holding pictures whose
// colours say which file they came from. Portable: the files are built as
// bytes; the caller writes them.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace iconfiles {

// One picture: size x size pixels, top row first, 0xAARRGGBB. A picture of
// bit depth 24 keeps no alpha: its transparency is the mask alone (alpha 0
// there, 255 elsewhere).
struct Art {
    int size = 32;
    int bitCount = 32;
    std::vector<std::uint32_t> pixels;
};

// A picture that stands for one colour (0xRRGGBB): a transparent margin, a
// dark frame, a half-transparent ring and a solid middle in the colour, so
// the colour can be found on the screen and the edges try the blending.
inline Art SignatureArt(std::uint32_t rgb, int size = 32, int bitCount = 32)
{
    Art art;
    art.size = size;
    art.bitCount = bitCount;
    art.pixels.assign((std::size_t)size * size, 0);
    const int margin = size / 16 + 1;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int edge = std::min(std::min(x, y), std::min(size - 1 - x, size - 1 - y));
            std::uint32_t p = 0;
            if (edge < margin)
                p = 0;
            else if (edge == margin)
                p = 0xFF202020;
            else if (edge == margin + 1 && bitCount == 32)
                p = 0x80000000 | (rgb & 0xFFFFFF);
            else
                p = 0xFF000000 | (rgb & 0xFFFFFF);
            art.pixels[(std::size_t)y * size + x] = p;
        }
    }
    return art;
}

inline void Put(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back((char)(value >> (8 * i)));
}

// The image as icon files and icon resources hold it: the bitmap header
// (height doubled for the mask), the colour rows and the mask rows, both
// bottom row first.
inline std::string ImageBytes(const Art& art)
{
    const int n = art.size;
    const int colourRow = (n * (art.bitCount / 8) + 3) / 4 * 4;
    const int maskRow = (n + 31) / 32 * 4;
    std::string out;
    Put(out, 40, 4);
    Put(out, (std::uint32_t)n, 4);
    Put(out, (std::uint32_t)(2 * n), 4);
    Put(out, 1, 2);
    Put(out, (std::uint32_t)art.bitCount, 2);
    Put(out, 0, 4);
    Put(out, (std::uint32_t)((colourRow + maskRow) * n), 4);
    Put(out, 0, 4);
    Put(out, 0, 4);
    Put(out, 0, 4);
    Put(out, 0, 4);
    for (int y = n - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < n; ++x) {
            const std::uint32_t p = art.pixels[(std::size_t)y * n + x];
            if (art.bitCount == 32) {
                Put(row, p, 4);
            } else {
                const std::uint32_t shown = (p >> 24) ? p : 0;
                Put(row, shown & 0xFFFFFF, 3);
            }
        }
        row.resize((std::size_t)colourRow, '\0');
        out += row;
    }
    for (int y = n - 1; y >= 0; --y) {
        std::string row((std::size_t)maskRow, '\0');
        for (int x = 0; x < n; ++x)
            if ((art.pixels[(std::size_t)y * n + x] >> 24) == 0)
                row[(std::size_t)x / 8] = (char)(row[(std::size_t)x / 8] | (0x80 >> (x % 8)));
        out += row;
    }
    return out;
}

// The directory entry fields after width and height (colour count,
// reserved, planes, bit count), as both the file and the group resource
// write them.
inline void PutEntryFields(std::string& out, const Art& art)
{
    out.push_back((char)(art.size >= 256 ? 0 : art.size));
    out.push_back((char)(art.size >= 256 ? 0 : art.size));
    out.push_back(0);
    out.push_back(0);
    Put(out, 1, 2);
    Put(out, (std::uint32_t)art.bitCount, 2);
}

// An .ico file holding the pictures (of different sizes, as real ones do).
inline std::string IcoFile(const std::vector<Art>& images)
{
    std::string out;
    Put(out, 0, 2);
    Put(out, 1, 2);
    Put(out, (std::uint32_t)images.size(), 2);
    std::vector<std::string> bodies;
    std::uint32_t at = 6 + 16 * (std::uint32_t)images.size();
    for (const Art& art : images) {
        bodies.push_back(ImageBytes(art));
        PutEntryFields(out, art);
        Put(out, (std::uint32_t)bodies.back().size(), 4);
        Put(out, at, 4);
        at += (std::uint32_t)bodies.back().size();
    }
    for (const std::string& b : bodies)
        out += b;
    return out;
}

// A 64-bit image with no code, only resources: one icon group per entry of
// groups (icon index 0, 1, ... of the file), each with its pictures. dll
// marks it a library. The system reads its icons as it reads any program's.
inline std::string ResourceImage(const std::vector<std::vector<Art>>& groups, bool dll)
{
    constexpr std::uint32_t kFileAlign = 0x200, kSectionAlign = 0x1000, kRsrcRva = 0x1000;
    // The resource tree: type -> id -> language -> data, sorted by id.
    std::vector<std::string> iconBodies;
    std::vector<std::string> groupBodies;
    for (const auto& group : groups) {
        std::string g;
        Put(g, 0, 2);
        Put(g, 1, 2);
        Put(g, (std::uint32_t)group.size(), 2);
        for (const Art& art : group) {
            iconBodies.push_back(ImageBytes(art));
            PutEntryFields(g, art);
            Put(g, (std::uint32_t)iconBodies.back().size(), 4);
            Put(g, (std::uint32_t)iconBodies.size(), 2);   // the icon's resource id
        }
        groupBodies.push_back(g);
    }
    const std::uint32_t icons = (std::uint32_t)iconBodies.size(), groupCount = (std::uint32_t)groupBodies.size();
    auto dirSize = [](std::uint32_t entries) { return 16 + 8 * entries; };
    // Directories first, then the data entries, then the bodies.
    const std::uint32_t root = 0;
    const std::uint32_t iconDir = root + dirSize(2);
    const std::uint32_t groupDir = iconDir + dirSize(icons);
    const std::uint32_t iconLangs = groupDir + dirSize(groupCount);
    const std::uint32_t groupLangs = iconLangs + dirSize(1) * icons;
    const std::uint32_t dataEntries = groupLangs + dirSize(1) * groupCount;
    std::uint32_t bodyAt = dataEntries + 16 * (icons + groupCount);
    std::string tree;
    auto dirHeader = [&](std::uint32_t entries) {
        Put(tree, 0, 4);
        Put(tree, 0, 4);
        Put(tree, 0, 4);
        Put(tree, 0, 2);
        Put(tree, entries, 2);
    };
    const std::uint32_t kSubdir = 0x80000000u;
    dirHeader(2);
    Put(tree, 3, 4);   // RT_ICON
    Put(tree, kSubdir | iconDir, 4);
    Put(tree, 14, 4);   // RT_GROUP_ICON
    Put(tree, kSubdir | groupDir, 4);
    dirHeader(icons);
    for (std::uint32_t i = 0; i < icons; ++i) {
        Put(tree, i + 1, 4);
        Put(tree, kSubdir | (iconLangs + dirSize(1) * i), 4);
    }
    dirHeader(groupCount);
    for (std::uint32_t i = 0; i < groupCount; ++i) {
        Put(tree, i + 1, 4);
        Put(tree, kSubdir | (groupLangs + dirSize(1) * i), 4);
    }
    for (std::uint32_t i = 0; i < icons + groupCount; ++i) {
        dirHeader(1);
        Put(tree, 0, 4);   // language neutral
        Put(tree, dataEntries + 16 * i, 4);
    }
    std::string bodies;
    auto addBody = [&](const std::string& body) {
        Put(tree, kRsrcRva + bodyAt + (std::uint32_t)bodies.size(), 4);
        Put(tree, (std::uint32_t)body.size(), 4);
        Put(tree, 0, 4);
        Put(tree, 0, 4);
        bodies += body;
        bodies.resize((bodies.size() + 7) / 8 * 8, '\0');
    };
    for (const std::string& b : iconBodies)
        addBody(b);
    for (const std::string& b : groupBodies)
        addBody(b);
    std::string section = tree + bodies;
    const std::uint32_t virtualSize = (std::uint32_t)section.size();
    section.resize((section.size() + kFileAlign - 1) / kFileAlign * kFileAlign, '\0');

    std::string out(0x40, '\0');
    out[0] = 'M';
    out[1] = 'Z';
    out[0x3C] = 0x40;
    out += std::string("PE\0\0", 4);
    Put(out, 0x8664, 2);   // x64
    Put(out, 1, 2);        // one section
    Put(out, 0, 4);
    Put(out, 0, 4);
    Put(out, 0, 4);
    Put(out, 240, 2);   // the optional header's size
    Put(out, 0x0022 | (dll ? 0x2000 : 0), 2);
    Put(out, 0x20B, 2);   // PE32+
    Put(out, 0, 2);
    Put(out, 0, 4);                 // code
    Put(out, (std::uint32_t)section.size(), 4);
    Put(out, 0, 4);
    Put(out, 0, 4);   // no entry point
    Put(out, kRsrcRva, 4);
    Put(out, dll ? 0x80000000u : 0x40000000u, 4);   // image base, low half
    Put(out, 1, 4);                                 // and high half
    Put(out, kSectionAlign, 4);
    Put(out, kFileAlign, 4);
    Put(out, 6, 2);
    Put(out, 0, 2);
    Put(out, 0, 2);
    Put(out, 0, 2);
    Put(out, 6, 2);
    Put(out, 0, 2);
    Put(out, 0, 4);
    Put(out, kRsrcRva + (virtualSize + kSectionAlign - 1) / kSectionAlign * kSectionAlign, 4);
    Put(out, kFileAlign, 4);   // headers
    Put(out, 0, 4);
    Put(out, 2, 2);   // windows subsystem
    Put(out, 0, 2);
    for (std::uint32_t v : {0x100000u, 0x1000u, 0x100000u, 0x1000u}) {
        Put(out, v, 4);
        Put(out, 0, 4);
    }
    Put(out, 0, 4);
    Put(out, 16, 4);
    for (int d = 0; d < 16; ++d) {
        Put(out, d == 2 ? kRsrcRva : 0, 4);
        Put(out, d == 2 ? virtualSize : 0, 4);
    }
    out += std::string(".rsrc\0\0\0", 8);
    Put(out, virtualSize, 4);
    Put(out, kRsrcRva, 4);
    Put(out, (std::uint32_t)section.size(), 4);
    Put(out, kFileAlign, 4);
    Put(out, 0, 4);
    Put(out, 0, 4);
    Put(out, 0, 4);
    Put(out, 0x40000040, 4);   // initialised data, readable
    out.resize(kFileAlign, '\0');
    return out + section;
}

} // namespace iconfiles
