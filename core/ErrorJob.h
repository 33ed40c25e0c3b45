// A job of the errors' runs (core/ErrorLoop.h), the samples of one build: its preparation and
// the errors of its samples, as the pool's threads compute them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/Build.h"
#include "core/ErrorLoop.h"
#include "core/ExactReference.h"
#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

// A job's build and the reference of its nodes, made by the first thread that finds its turn.
struct ErrorJob {
  Build build{};
  std::unique_ptr<const ExactReference> reference;
};

// Makes the job's build with prepare(index) and its reference, with the precisions nearly every
// build's samples need. Throws what they throw (rtl::EOutOfMemory, std::bad_alloc where memory
// runs out; the faults of the build's preparation).
std::unique_ptr<const ErrorJob> PrepareErrorJob(const std::function<Build(std::int32_t)>& prepare,
                                                std::int32_t index);

// Sample k of the build and its errors against the reference, with the fault flags cleared
// first: a fault marks the line and leaves the values after it uncomputed. Throws what
// ExactReference::Errors throws (rtl::EOutOfMemory).
void ComputeErrorLine(const Build& build, const ExactReference& reference, std::int64_t k,
                      SampleErrorLine& line);

LAB_VARIANT_END
}  // namespace core
