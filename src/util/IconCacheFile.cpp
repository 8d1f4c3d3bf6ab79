/*
 * Turns icon cache contents into one byte string and back. Format writes the header, the entries
 * and a closing checksum; Parse tests magic and checksum first, then walks the fields with a
 * bounds-checked Reader and hands over its result only when no byte is left. Both use Valid and
 * Padding, so the two directions agree on what an entry is. Parsed paths and pixels are views, so
 * the input bytes must outlive the Contents.
 */
#include "util/IconCacheFile.h"

#include <utility>

namespace iconcache {

namespace {

constexpr char kMagic[] = "ZvIconCache\x1A";
// Leaves out the literal's terminating zero: 12 bytes, which makes the header 24.
constexpr std::size_t kMagicBytes = sizeof kMagic - 1;
constexpr std::size_t kHeaderBytes = kMagicBytes + 12;   // a multiple of 4
constexpr std::size_t kChecksumBytes = 8;
constexpr std::size_t kEntryFixedBytes = 2 + 4 + 2 + 8 + 8 + 4;

} // namespace

// A file of thousands of pictures is read at every start: the sum is taken
// over whole words.
std::uint64_t Checksum(std::string_view bytes)
{
    std::uint64_t h = 0xCBF29CE484222325ull;
    std::size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        std::uint64_t word = 0;
        // Built from the highest byte down, so the sum is the same on hosts of either byte order.
        for (int i = 7; i >= 0; --i)
            word = word << 8 | (unsigned char)bytes[at + (std::size_t)i];
        h = (h ^ word) * 0x100000001B3ull;
        // Multiplying carries changes only upwards; the shift brings high bits back down.
        h ^= h >> 29;
    }
    for (; at < bytes.size(); ++at)
        h = (h ^ (unsigned char)bytes[at]) * 0x100000001B3ull;
    return h;
}

namespace {

// Reads little-endian fields, refusing to run past the end.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool Take(std::size_t n, std::string_view& out)
    {
        // Compared with what remains, because at_ + n could wrap; at_ never passes the end, so the
        // subtraction cannot.
        if (n > bytes_.size() - at_)
            return false;
        out = bytes_.substr(at_, n);
        at_ += n;
        return true;
    }

    bool Number(int bytes, std::uint64_t& out)
    {
        std::string_view v;
        if (!Take((std::size_t)bytes, v))
            return false;
        out = 0;
        // The last byte is the most significant: 34 12 (hex) gives 0x1234.
        for (int i = bytes - 1; i >= 0; --i)
            out = out << 8 | (unsigned char)v[(std::size_t)i];
        return true;
    }

    bool AtEnd() const { return at_ == bytes_.size(); }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

// Bytes of value above the given width are dropped; Valid keeps path length and picture size
// within their two-byte fields.
void Put(std::string& out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back((char)(value >> (8 * i)));
}

// The header and an entry's fixed fields are 24 and 28 bytes, so padding
// each path to a multiple of 4 keeps every entry's pixels on 4-byte bounds.
std::size_t Padding(std::size_t pathBytes)
{
    // A path of 5 bytes gets 3 more; for 8 the outer remainder turns 4 into 0.
    return (4 - pathBytes % 4) % 4;
}

} // namespace

// The size limits are tested before the product, since a negative size would square to a positive
// one.
bool Valid(const Entry& e)
{
    return !e.path.empty() && e.path.size() <= kMaxPathBytes && e.index >= 0 && e.size >= 1 &&
           e.size <= kMaxSide && e.pixels.size() == (std::size_t)e.size * e.size * 4;
}

bool Parse(std::string_view bytes, Contents& out)
{
    out = Contents();
    // The length test also keeps the subtractions below from wrapping.
    if (bytes.size() < kHeaderBytes + kChecksumBytes || bytes.substr(0, kMagicBytes) != kMagic)
        return false;
    const std::string_view body = bytes.substr(0, bytes.size() - kChecksumBytes);
    Reader tail(bytes.substr(body.size()));
    std::uint64_t sum = 0;
    if (!tail.Number(8, sum) || sum != Checksum(body))
        return false;
    Reader r(body.substr(kMagicBytes));
    std::uint64_t version = 0, sizes = 0, count = 0;
    // The count is held against the bytes present before anything is reserved: 280 bytes after the
    // header allow at most 10 entries, whatever the field says.
    if (!r.Number(4, version) || version != kVersion || !r.Number(4, sizes) || !r.Number(4, count) ||
        count > kMaxEntries || count > (body.size() - kHeaderBytes) / kEntryFixedBytes)
        return false;
    Contents contents;
    contents.iconSizes = (std::uint32_t)sizes;
    contents.entries.reserve((std::size_t)count);
    for (std::uint64_t n = 0; n < count; ++n) {
        Entry e;
        std::uint64_t pathBytes = 0, index = 0, size = 0, attributes = 0;
        std::string_view padding;
        // Order matters: each length is limited before it is used, and size is capped before it is
        // squared. The index limit makes it fit an int.
        if (!r.Number(2, pathBytes) || pathBytes > kMaxPathBytes || !r.Take((std::size_t)pathBytes, e.path) ||
            !r.Take(Padding((std::size_t)pathBytes), padding) ||
            padding.find_first_not_of('\0') != std::string_view::npos || !r.Number(4, index) || index > 0x7FFFFFFF || !r.Number(2, size) || size > (std::uint64_t)kMaxSide ||
            !r.Number(8, e.stamp.written) || !r.Number(8, e.stamp.size) || !r.Number(4, attributes) ||
            !r.Take((std::size_t)(size * size * 4), e.pixels))
            return false;
        e.index = (int)index;
        e.size = (int)size;
        e.stamp.attributes = (std::uint32_t)attributes;
        // Catches the zeros that the range tests let through: an empty path or a size of 0.
        if (!Valid(e))
            return false;
        contents.entries.push_back(e);
    }
    if (!r.AtEnd())
        return false;
    out = std::move(contents);
    return true;
}

std::string Format(const Contents& contents)
{
    // The count stands ahead of the entries, so a first pass has to find it; the second must skip
    // the same entries.
    std::size_t size = kHeaderBytes + kChecksumBytes, count = 0;
    for (const Entry& e : contents.entries) {
        if (!Valid(e) || count == kMaxEntries)
            continue;
        size += kEntryFixedBytes + e.path.size() + Padding(e.path.size()) + e.pixels.size();
        ++count;
    }
    std::string out(kMagic, kMagicBytes);
    out.reserve(size);
    Put(out, kVersion, 4);
    Put(out, contents.iconSizes, 4);
    Put(out, count, 4);
    std::size_t written = 0;
    for (const Entry& e : contents.entries) {
        if (!Valid(e) || written == count)
            continue;
        Put(out, e.path.size(), 2);
        out.append(e.path.data(), e.path.size());
        out.append(Padding(e.path.size()), '\0');
        Put(out, (std::uint64_t)e.index, 4);
        Put(out, (std::uint64_t)e.size, 2);
        Put(out, e.stamp.written, 8);
        Put(out, e.stamp.size, 8);
        Put(out, e.stamp.attributes, 4);
        out.append(e.pixels.data(), e.pixels.size());
        ++written;
    }
    // The sum is computed before Put appends to out, so it does not cover itself.
    Put(out, Checksum(out), 8);
    return out;
}

} // namespace iconcache
