#pragma once
// The byte scans that test sixteen places at a time. SSE2 is there on every
// x86-64 compiler; MSVC says so by the target alone. Without it ZV_SSE2 stays
// undefined and the callers fall back to their byte loops.
#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define ZV_SSE2 1
#include <emmintrin.h>
#if defined(_MSC_VER)
#include <intrin.h>
#endif

// The position of the lowest set bit of a mask that is not zero.
inline unsigned LowestBit(unsigned mask)
{
#if defined(_MSC_VER)
    unsigned long index = 0;
    _BitScanForward(&index, mask);
    return (unsigned)index;
#else
    return (unsigned)__builtin_ctz(mask);
#endif
}
#endif
