#pragma once
// Design lines taken apart and put together again, for the tests of the
// design line and the design and colour-set lists.
#include "design/PanelDesign.h"

#include <string>
#include <vector>

inline std::vector<int> DesignValues(const std::string& line)
{
    std::vector<int> v;
    SplitValueLine(line, 100, v);
    return v;
}

inline std::string JoinValues(const std::vector<int>& v)
{
    std::string s;
    for (int x : v)
        s += std::to_string(x) + ",";
    return s;
}

// The line with one field replaced.
inline std::string WithValue(const std::string& line, int field, int value)
{
    std::vector<int> v = DesignValues(line);
    v[field] = value;
    return JoinValues(v);
}
