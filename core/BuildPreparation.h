// The first half of a build, the same for the window and the headless sampler: the texts of N and
// m read, refused or prepared in a fixed order, so that both report the same error for the same
// texts and leave N and m behind alike.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/My_types.h"
#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

struct PreparedBuild {
  std::int32_t degree;             // N
  std::int32_t pointsPerInterval;  // m
  Extended step;                   // h = 2 / (N*m), as PrepareSampling returns it
  // The points the sampling hands over: three per sample, none when N*m is negative.
  std::int64_t points;
};

// Sets m from mText and then N from nText (rtl::StrToInt), so that an m that is not an integer is
// reported before any fault of N's, and N keeps its old value then. Then refuses what
// CheckSamplingInputs refuses and runs PrepareSampling, with both globals already set.
PreparedBuild PrepareBuild(std::string_view nText, std::string_view mText);

LAB_VARIANT_END
}  // namespace core
