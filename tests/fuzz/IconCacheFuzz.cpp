// The icon cache file. A file the reader takes is written back byte for
// byte (the reader refuses everything the writer would not write), and its
// entries are all in range. Each input is tried as it is and with a correct
// checksum appended, so that damage behind the checksum is explored too.
#include "FuzzSupport.h"

#include "util/IconCacheFile.h"

namespace {

void Try(const std::string& bytes)
{
    iconcache::Contents contents;
    if (!iconcache::Parse(bytes, contents)) {
        FUZZ_CHECK(contents.entries.empty() && contents.iconSizes == 0);
        return;
    }
    for (const iconcache::Entry& e : contents.entries) {
        FUZZ_CHECK(iconcache::Valid(e));
        FUZZ_CHECK(e.pixels.data() >= bytes.data() && e.pixels.data() + e.pixels.size() <= bytes.data() + bytes.size());
        FUZZ_CHECK((e.pixels.data() - bytes.data()) % 4 == 0);
    }
    FUZZ_CHECK(iconcache::Format(contents) == bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::NextInput();
    const std::string bytes = fuzzsupport::Text(data, size);
    Try(bytes);
    std::string fixed = bytes;
    const std::uint64_t sum = iconcache::Checksum(fixed);
    for (int i = 0; i < 8; ++i)
        fixed.push_back((char)(sum >> (8 * i)));
    Try(fixed);
    return 0;
}
