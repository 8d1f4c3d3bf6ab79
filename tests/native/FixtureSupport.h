#pragma once
// The test fixtures (tests/fixtures) and whole host files: the fixtures are
// where ZV_FIXTURES says, or beside the test sources when it is not set (a
// run by hand from any folder).
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// A host file's bytes; empty when it cannot be read.
inline std::string HostFileBytes(const std::string& hostPath)
{
    std::ifstream in(hostPath, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The host path of a fixture: folder is its sub-folder ("design", "files" ...).
inline std::string FixturePath(const std::string& folder, const std::string& name)
{
    const char* root = std::getenv("ZV_FIXTURES");
    const std::string here = __FILE__;
    return (root ? std::string(root) : here.substr(0, here.rfind('/')) + "/../fixtures") + "/" + folder + "/" + name;
}

// Lines of a text in code page 932 with CR LF ends, slot 0 unused; what
// follows the last CR LF is no line.
inline std::vector<std::string> CrLfLines(const std::string& bytes)
{
    std::vector<std::string> lines{std::string()};
    size_t start = 0;
    for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    return lines;
}
