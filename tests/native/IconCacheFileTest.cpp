// The icon cache file: what is written reads back exactly, pixels on 4-byte
// bounds; anything else (damage anywhere, a field out of range, another
// version, bytes left over) is refused whole.
#include "util/IconCacheFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using iconcache::Contents;
using iconcache::Entry;

// Builds size x size pixels of four bytes each, 2704 bytes for size 26. The values depend on seed
// and position, so pixels swapped between entries or moved within one would show. Unsigned
// arithmetic wraps, and the bytes go out lowest first, so the result is the same on every host.
std::string Pixels(int size, std::uint32_t seed)
{
    std::string out;
    for (int i = 0; i < size * size; ++i) {
        const std::uint32_t p = seed * 2654435761u + (std::uint32_t)i * 40503u;
        for (int b = 0; b < 4; ++b)
            out.push_back((char)(p >> (8 * b)));
    }
    return out;
}

// Entries that own their texts.
struct Sample {
    // Element i of both vectors belongs to entry i, whose path and pixels only point into these
    // strings.
    std::vector<std::string> paths, pixels;
    Contents contents;

    // Leaves the entry's path and pixels unset; Get must run before the contents are used.
    void Add(const std::string& path, int index, int size, std::uint64_t written)
    {
        paths.push_back(path);
        // The path is already in the list, so the seeds are 1, 2 and 3.
        pixels.push_back(Pixels(size, (std::uint32_t)paths.size()));
        Entry e;
        e.index = index;
        e.size = size;
        e.stamp.written = written;
        // Derived from the time so that the two fields differ: 7 gives 22, and the largest time
        // wraps to 0xFFFFFFFFFFFFFFFE.
        e.stamp.size = written * 3 + 1;
        e.stamp.attributes = 0x20;
        contents.entries.push_back(e);
    }
    // Views are set once every string is in place.
    const Contents& Get()
    {
        // Adding to a vector may move its strings, and a short string can hold its bytes inside
        // itself, so a view taken in Add could be left dangling.
        for (std::size_t i = 0; i < paths.size(); ++i) {
            contents.entries[i].path = paths[i];
            contents.entries[i].pixels = pixels[i];
        }
        return contents;
    }
};

// The sample is returned with its views unset; the caller calls Get on its own object, so no view
// can point into this local one.
Sample ThreeEntries()
{
    Sample s;
    s.contents.iconSizes = 32u << 16 | 32u;
    // Path lengths of each remainder by four, a double-byte name whose trail
    // byte is a backslash, the smallest and largest sizes.
    s.Add("c:\\\\p.exe", 0, 26, 0x01D9000000000001ull);
    // The largest index that fits an int; one more is refused in the damage test below.
    s.Add("c:\\表\\ソフト.dll", 2147483647, 1, 7);
    s.Add("d:\\icons\\a.ico", 3, 256, 0xFFFFFFFFFFFFFFFFull);
    return s;
}

// Appends a fresh checksum, eight bytes with the lowest first. A changed body then passes the
// checksum test, and Parse has to refuse it for the changed field itself.
std::string Fixed(std::string body)
{
    const std::uint64_t sum = iconcache::Checksum(body);
    for (int i = 0; i < 8; ++i)
        body.push_back((char)(sum >> (8 * i)));
    return body;
}

// Overwrites n bytes in place, lowest first, without changing the length; at + n must lie within
// the string.
void Set(std::string& bytes, std::size_t at, std::uint64_t value, int n)
{
    for (int i = 0; i < n; ++i)
        bytes[at + (std::size_t)i] = (char)(value >> (8 * i));
}

} // namespace

TEST(IconCacheFile, ReadsBackWhatItWroteWithPixelsOnWordBounds)
{
    Sample s = ThreeEntries();
    const std::string bytes = iconcache::Format(s.Get());
    Contents back;
    ASSERT_TRUE(iconcache::Parse(bytes, back));
    EXPECT_EQ(s.contents.iconSizes, back.iconSizes);
    ASSERT_EQ(3u, back.entries.size());
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(s.paths[i]);
        const Entry& a = s.contents.entries[i];
        const Entry& b = back.entries[i];
        EXPECT_EQ(a.path, b.path);
        EXPECT_EQ(a.index, b.index);
        EXPECT_EQ(a.size, b.size);
        EXPECT_TRUE(a.stamp == b.stamp);
        EXPECT_EQ(a.pixels, b.pixels);
        // The offset is counted from the start of the file's bytes, not from a memory address. The
        // parsed pixels point into bytes, which therefore has to outlive back.
        EXPECT_EQ(0u, (std::size_t)(b.pixels.data() - bytes.data()) % 4);
    }
    // Writing the parsed contents again must give the same bytes, padding and checksum included.
    EXPECT_EQ(bytes, iconcache::Format(back));

    Contents empty;
    // back still holds three entries here, so this also shows that Parse replaces what was there.
    ASSERT_TRUE(iconcache::Parse(iconcache::Format(empty), back));
    EXPECT_TRUE(back.entries.empty());
}

TEST(IconCacheFile, LeavesOutWhatCouldNotBeReadBack)
{
    Sample s = ThreeEntries();
    // Called for its effect: the views have to be set before the contents are copied. The copy
    // points into the strings of s.
    s.Get();
    Contents c = s.contents;
    // One pixel short. This and the long path are named variables because the entries only view
    // them until Format has run.
    const std::string tooFew = s.pixels[0].substr(4);
    const std::string longPath(1025, 'x');
    Entry e = c.entries[0];
    e.pixels = tooFew;
    c.entries.push_back(e);
    e = c.entries[0];
    e.path = "";
    c.entries.push_back(e);
    e = c.entries[0];
    e.path = longPath;
    c.entries.push_back(e);
    e = c.entries[0];
    e.index = -1;
    c.entries.push_back(e);
    Contents back;
    ASSERT_TRUE(iconcache::Parse(iconcache::Format(c), back));
    // The four unusable entries are dropped one by one; the three good ones still make a readable
    // file.
    EXPECT_EQ(3u, back.entries.size());
}

TEST(IconCacheFile, RefusesAnyDamageWhole)
{
    Sample s = ThreeEntries();
    const std::string good = iconcache::Format(s.Get());
    // Cuts off the 8-byte checksum, which Fixed puts back. The offsets below come to 24 for the
    // path length, 38 for the index and 42 for the size.
    const std::string body = good.substr(0, good.size() - 8);
    // Entry 1's fields: after the 24-byte header, a 2-byte length, the path
    // padded to 12 bytes.
    const std::size_t first = 24, index = first + 2 + 12, size = index + 4;
    struct Row {
        const char* name;
        std::string bytes;
    };
    // Rows without Fixed fail on length or checksum, the others on one field. The count at offset
    // 20 is 3, so 4 and 2 miss it on either side. The first path has 9 bytes, so offset first + 2
    // + 9 is its first padding byte.
    std::vector<Row> rows = {
        {"empty", ""},
        {"header only", good.substr(0, 24)},
        {"one byte short", good.substr(0, good.size() - 1)},
        {"one byte more", good + "x"},
        {"a pixel byte changed", [&] { std::string b = good; b[b.size() / 2] ^= 1; return b; }()},
        {"the checksum changed", [&] { std::string b = good; b.back() ^= 0x80; return b; }()},
        {"another magic", Fixed([&] { std::string b = body; b[0] = 'z'; return b; }())},
        {"another version", Fixed([&] { std::string b = body; Set(b, 12, 2, 4); return b; }())},
        {"more entries than held", Fixed([&] { std::string b = body; Set(b, 20, 4, 4); return b; }())},
        {"an absurd count", Fixed([&] { std::string b = body; Set(b, 20, 0xFFFFFFFF, 4); return b; }())},
        {"fewer entries than held", Fixed([&] { std::string b = body; Set(b, 20, 2, 4); return b; }())},
        {"an index above the int range", Fixed([&] { std::string b = body; Set(b, index, 0x80000000u, 4); return b; }())},
        {"a size above 256", Fixed([&] { std::string b = body; Set(b, size, 257, 2); return b; }())},
        {"a size of 0", Fixed([&] { std::string b = body; Set(b, size, 0, 2); return b; }())},
        {"a path of 0 bytes", Fixed([&] { std::string b = body; Set(b, first, 0, 2); return b; }())},
        {"padding not zero", Fixed([&] { std::string b = body; b[first + 2 + 9] = 1; return b; }())},
        {"bytes left over", Fixed(body + std::string(4, '\0'))},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Contents back;
        // Filled beforehand, so that a refusal has to clear the result and not merely leave it
        // alone.
        back.iconSizes = 5;
        back.entries.resize(1);
        EXPECT_FALSE(iconcache::Parse(row.bytes, back));
        EXPECT_TRUE(back.entries.empty());
        EXPECT_EQ(0u, back.iconSizes);
    }
}
