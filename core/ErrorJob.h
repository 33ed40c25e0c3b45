// A job of the loop of core/ErrorLoop.h, the samples of one build: its preparation and the
// errors of its samples, as the loop's threads compute them.
#pragma once

#include <cstdint>
#include <exception>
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
  bool ready = false;
  std::exception_ptr error;  // what the preparation threw; every sample of the job throws it
  Build build{};
  std::unique_ptr<const ExactReference> reference;
};

// Makes the job's build with prepare(index) and its reference, with the precisions nearly every
// build's samples need. Returns the error where memory runs out, the job then to be prepared
// anew; any other error the job keeps.
std::exception_ptr PrepareErrorJob(const std::function<Build(std::int32_t)>& prepare,
                                   std::int32_t index, ErrorJob& job);

// Sample k of the build and its errors against the reference, with the fault flags cleared
// first: a fault marks the line and leaves the values after it uncomputed. Throws what
// ExactReference::Errors throws (rtl::EOutOfMemory).
void ComputeErrorLine(const Build& build, const ExactReference& reference, std::int64_t k,
                      SampleErrorLine& line);

// In a handler: the exception being handled where it says that memory ran out (rtl::EOutOfMemory,
// std::bad_alloc), null for any other.
std::exception_ptr CurrentOutOfMemory();

LAB_VARIANT_END
}  // namespace core
