#include "framework/Text.h"

#include <gtest/gtest.h>

// The conversion must use code page 932 whatever the system's ANSI page is.
TEST(Text, RoundTripsCp932WithTrailBackslash)
{
    const std::string hyo = "表示ファイル\\メ ニ ュ ー";
    std::wstring w = fw::Wide(hyo);
    EXPECT_EQ(L'\x8868', w[0]);
    EXPECT_EQ(hyo, fw::Narrow(w));
}
