// Fixtures shared by the tests: exact views of extended numbers and doubles, and a receiver that
// records the calls of a sampling.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "core/Experiment.h"
#include "core/Sampling.h"
#include "rtl/Extended.h"
#include "rtl/ExtendedBits.h"
#include "tests/support/ExtendedHex.h"

namespace testing_support {

using rtl::Extended;

#if LAB_SOFT_EXTENDED
// The tests of the software arithmetic run where long double is the x87 format: the expected
// values are worked out on the hardware and carried over bit for bit.
static_assert(LAB_X87_LONG_DOUBLE, "the tests compare with the x87 hardware");
#endif

// The extended number with the fields of an x87 long double, and back: the identity with the
// hardware type.
inline Extended E(long double value) { return rtl::ExtendedOf(rtl::BitsOf(value)); }
inline long double L(Extended value) { return rtl::LongDoubleOf(rtl::BitsOf(value)); }

inline std::uint64_t Bits(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Keeps the compiler from folding test arithmetic at compile time.
inline long double Opaque(long double value) {
  volatile long double v = value;
  return v;
}

struct Call {
  int curve;
  double x;
  double y;
};

// The error a receiver raises on purpose; its id tells one thrown object from another.
struct ReceiverStop {
  int id;
};

class RecordingReceiver final : public core::TSampleReceiver {
public:
  RecordingReceiver() = default;
  // Throws ReceiverStop{id} on call number stopAt (counting from 1), after recording it.
  RecordingReceiver(std::size_t stopAt, int id) : stopAt_(stopAt), id_(id) {}

  void ReceivePoint(int Curve, double X, double Y) override {
    calls.push_back({Curve, X, Y});
    if (stopAt_ && calls.size() == *stopAt_) throw ReceiverStop{id_};
  }

  std::vector<Call> calls;

private:
  std::optional<std::size_t> stopAt_;
  int id_ = 0;
};

// Both sequences must hold the same calls with the same doubles, bit for bit.
inline void ExpectSameCalls(const std::vector<Call>& expected, const std::vector<Call>& actual) {
  ASSERT_EQ(expected.size(), actual.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Call& e = expected[i];
    const Call& a = actual[i];
    if (e.curve != a.curve || Bits(e.x) != Bits(a.x) || Bits(e.y) != Bits(a.y)) {
      ADD_FAILURE() << "call " << i << " differs: expected (" << e.curve << ", " << e.x << ", "
                    << e.y << "), got (" << a.curve << ", " << a.x << ", " << a.y << ")";
      return;
    }
  }
}

// An experiment's settings in one expression.
inline core::Experiment MakeExperiment(core::NodeFamily nodes, bool barycentric,
                                       core::Arithmetic arithmetic = core::Arithmetic::Extended) {
  core::Experiment experiment;
  experiment.nodes = nodes;
  experiment.forms = barycentric ? core::FormSet::All() : core::kDefaultForms;
  experiment.arithmetic = arithmetic;
  return experiment;
}

inline core::Experiment WithForms(core::Experiment experiment, core::FormSet forms) {
  experiment.forms = forms;
  return experiment;
}

}  // namespace testing_support
