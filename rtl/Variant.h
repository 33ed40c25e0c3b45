// Which extended arithmetic a build of the libraries computes with, and the namespace that keeps
// the two builds apart.
//
// LAB_SOFT_EXTENDED is 0 where the x87 computes (long double is its 80-bit format: x86 with g++ or
// clang) and 1 where SoftExtended does (everywhere else); defining LAB_SOFT_EXTENDED=1 chooses
// the software type on x86 too, so that both can be tested on one machine.
//
// The two variants of rtl and core are built from the same sources, and some of their types
// differ in layout. The software variant declares everything in `inline namespace soft` within
// rtl and core, so that code compiled for one variant and linked with the other fails to link
// instead of running on the other's layout. Every block of namespace rtl or core in the libraries
// opens with LAB_VARIANT_BEGIN and closes with LAB_VARIANT_END.
#pragma once

#include <cfloat>

// Whether long double is the x87 80-bit format, in the x87's memory layout.
#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
#define LAB_X87_LONG_DOUBLE 1
#else
#define LAB_X87_LONG_DOUBLE 0
#endif

#if !defined(LAB_SOFT_EXTENDED)
#if LAB_X87_LONG_DOUBLE
#define LAB_SOFT_EXTENDED 0
#else
#define LAB_SOFT_EXTENDED 1
#endif
#endif

#if LAB_SOFT_EXTENDED
#define LAB_VARIANT_BEGIN inline namespace soft {
#define LAB_VARIANT_END }
#else
#define LAB_VARIANT_BEGIN
#define LAB_VARIANT_END
#endif
