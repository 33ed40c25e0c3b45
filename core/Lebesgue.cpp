#include "core/Lebesgue.h"

#include <arb.h>
#include <flint/fmpq.h>

#include <array>
#include <charconv>
#include <mutex>
#include <vector>

#include "core/ArbNumbers.h"
#include "core/Cores.h"
#include "core/ExtendedArb.h"
#include "core/FlintMemory.h"
#include "core/InputLimits.h"
#include "core/NumberText.h"
#include "core/OrderedPool.h"
#include "core/SampleEvaluator.h"
#include "rtl/Exceptions.h"
#include "rtl/FpuFlags.h"

namespace core {
LAB_VARIANT_BEGIN
namespace {

// The precisions of the weights and sums: the first settles nearly every abscissa, as the terms
// are all positive (about log2(N) bits lost to rounding); each next one doubles it.
constexpr slong kFirstPrecision = 128;
constexpr int kLevels = 5;

// The work of one abscissa in the units of ThreadsForWork: a division, a product and a sum in
// balls per node, some tens of factor updates each.
std::int64_t WorkPerSample(std::int32_t n) { return (std::int64_t{n} + 1) * 48 + 2048; }

// Samples in a block of the pool, and blocks in flight per thread, as the error runs have them.
constexpr std::int64_t kBlockSamples = 16;
constexpr std::int64_t kBlocksPerThread = 64;
constexpr std::int64_t kMostBlocks = 4096;

}  // namespace

struct LebesgueFunction::Data {
  Data(std::int32_t degree) : n(degree), nodes(degree + 1) {}

  // |w_j| at the precision of level k, prepared by the first thread that needs it.
  const ArbVector& WeightsAt(int k) const {
    const auto i = static_cast<std::size_t>(k);
    if (const ArbVector* w = ready[i].load(std::memory_order_acquire)) return *w;
    const std::lock_guard<std::mutex> hold(preparing[i]);
    if (!weights[i]) Prepare(k);
    ready[i].store(weights[i].get(), std::memory_order_release);
    return *weights[i];
  }

  void Prepare(int k) const {
    const slong count = n + 1;
    const slong prec = kFirstPrecision << k;
    auto w = std::make_unique<ArbVector>(count);
    Arf diff;
    for (slong j = 0; j < count; ++j) {
      arb_ptr t = (*w)[j];
      arb_one(t);
      for (slong i = 0; i < count; ++i) {
        if (i == j) continue;
        arf_sub(diff.value, nodes[j], nodes[i], ARF_PREC_EXACT, ARF_RND_DOWN);
        arf_abs(diff.value, diff.value);
        arb_mul_arf(t, t, diff.value, prec);
      }
      arb_inv(t, t, prec);
      CheckFlintMemory();
    }
    weights[static_cast<std::size_t>(k)] = std::move(w);
  }

  // λ(x) in a ball at level k; false where x is a node (λ = 1).
  bool Ball(arb_t result, const arf_t x, int k) const {
    const slong prec = kFirstPrecision << k;
    const ArbVector& w = WeightsAt(k);
    Arb ell, sum, term;
    Arf d;
    arb_one(ell.value);
    arb_zero(sum.value);
    for (slong j = 0; j <= n; ++j) {
      arf_sub(d.value, x, nodes[j], ARF_PREC_EXACT, ARF_RND_DOWN);
      if (arf_is_zero(d.value)) return false;
      arf_abs(d.value, d.value);
      arb_mul_arf(ell.value, ell.value, d.value, prec);
      arb_div_arf(term.value, w[j], d.value, prec);
      arb_add(sum.value, sum.value, term.value, prec);
    }
    arb_mul(result, ell.value, sum.value, prec);
    return true;
  }

  // Σ_j |ℓ_j(x)| in exact rationals, by the product formula: for the rare values that lie so
  // near a midpoint between two doubles that no ball settles them.
  void Exact(fmpq_t result, const arf_t x) const {
    Fmpq xq, a, b, term, factor;
    arf_get_fmpq(xq.value, x);
    fmpq_zero(result);
    for (slong j = 0; j <= n; ++j) {
      fmpq_one(term.value);
      arf_get_fmpq(a.value, nodes[j]);
      for (slong i = 0; i <= n; ++i) {
        if (i == j) continue;
        arf_get_fmpq(b.value, nodes[i]);
        fmpq_sub(factor.value, xq.value, b.value);
        fmpq_mul(term.value, term.value, factor.value);
        fmpq_sub(factor.value, a.value, b.value);
        fmpq_div(term.value, term.value, factor.value);
      }
      fmpq_abs(term.value, term.value);
      fmpq_add(result, result, term.value);
      CheckFlintMemory();
    }
  }

  std::int32_t n;
  ArfVector nodes;  // X[j], exactly
  mutable std::array<std::mutex, kLevels> preparing;
  mutable std::array<std::unique_ptr<ArbVector>, kLevels> weights;     // under preparing
  mutable std::array<std::atomic<const ArbVector*>, kLevels> ready{};  // once prepared
};

LebesgueFunction::LebesgueFunction(std::int32_t n, const TNodeArray& nodes) {
  CheckPositiveDegree(n);
  for (std::int32_t i = 0; i <= n; ++i) {
    if (!rtl::IsFinite(nodes[i]) || (i > 0 && !(nodes[i - 1] < nodes[i])))
      throw rtl::EArgumentOutOfRangeException("The nodes must be finite and increasing");
  }
  InstallFlintMemory();
  ReleaseFlintCachesAtThreadExit();
  data_ = std::make_unique<Data>(n);
  for (std::int32_t i = 0; i <= n; ++i) SetArf(data_->nodes[i], nodes[i]);
  CheckFlintMemory();
  data_->WeightsAt(0);
}

LebesgueFunction::~LebesgueFunction() = default;

double LebesgueFunction::At(Extended x) const {
  ReleaseFlintCachesAtThreadExit();
  Arf xf;
  SetArf(xf.value, x);
  Arb lambda;
  for (int k = 0; k < kLevels; ++k) {
    if (!data_->Ball(lambda.value, xf.value, k)) return 1.0;
    CheckFlintMemory();
    if (arb_can_round_arf(lambda.value, 53, ARF_RND_NEAR))
      return arf_get_d(arb_midref(lambda.value), ARF_RND_NEAR);
  }
  Fmpq exact;
  data_->Exact(exact.value, xf.value);
  Arb ball;
  for (slong prec = 128;; prec *= 2) {
    arb_set_fmpq(ball.value, exact.value, prec);
    if (arb_can_round_arf(ball.value, 53, ARF_RND_NEAR)) break;
  }
  CheckFlintMemory();
  return arf_get_d(arb_midref(ball.value), ARF_RND_NEAR);
}

namespace {

// The build's Lebesgue function, prepared by the first thread of the pool, and the lines of the
// blocks in the window.
class LebesgueWork final : public OrderedWork {
public:
  using Sink = std::function<bool(std::int64_t, std::span<const LebesgueLine>)>;
  LebesgueWork(const Build& build, const Sink& deliver) : build_(build), deliver_(deliver) {}

  void MakeRoom(std::size_t slots, std::int64_t units) override {
    std::vector<std::vector<LebesgueLine>> lines(slots);
    for (auto& block : lines) block.resize(static_cast<std::size_t>(units));
    lines_ = std::move(lines);
  }

  void Prepare(std::int32_t) override {
    function_ =
        std::make_unique<const LebesgueFunction>(build_.degree, build_.Evaluator().NodeGrid());
  }

  void Forget(std::int32_t) noexcept override { function_.reset(); }

  void Compute(const PoolItem& block, const PoolStop& stop) override {
    std::vector<LebesgueLine>& lines = lines_[block.slot];
    for (std::int64_t i = 0; i < block.count && !stop.Requested(); ++i) {
      const Extended x = build_.Sample(block.first + i).x;
      lines[static_cast<std::size_t>(i)] = {static_cast<double>(x), function_->At(x)};
    }
    rtl::ClearFpuFlags();  // the forms' faults, which λ does not use
  }

  bool Deliver(const PoolItem& block) override {
    return deliver_(block.first,
                    {lines_[block.slot].data(), static_cast<std::size_t>(block.count)});
  }

private:
  const Build& build_;
  const Sink& deliver_;
  std::unique_ptr<const LebesgueFunction> function_;
  std::vector<std::vector<LebesgueLine>> lines_;
};

void AppendNumber(std::string& text, double value) {
  char buffer[kLongestNumberText];
  text.append(buffer, WriteNumberText(buffer, value));
}

}  // namespace

bool RunLebesgueBlocks(
    const Build& build, unsigned threads, const std::atomic<bool>* cancel,
    const std::function<bool(std::int64_t first, std::span<const LebesgueLine>)>& deliver) {
  if (build.samples == 0) return true;
  static_cast<void>(build.Evaluator());  // its preparation's fault, on the calling thread
  LebesgueWork work(build, deliver);
  OrderedPoolOptions pool;
  pool.threads = threads > 0 ? threads
                             : ThreadsForWork(build.samples * WorkPerSample(build.degree) +
                                                  std::int64_t{build.degree} * build.degree * 8,
                                              AvailableCores());
  pool.callerComputes = true;
  pool.itemUnits = kBlockSamples;
  pool.itemsPerThread = kBlocksPerThread;
  pool.mostItems = kMostBlocks;
  pool.cancel = cancel;
  const std::int64_t groups[] = {build.samples};
  return RunOrderedPool(groups, pool, work);
}

std::string LebesgueCsvHeader() { return "k,x,lambda\n"; }

void AppendLebesgueCsvLine(std::string& text, std::int64_t k, const LebesgueLine& line) {
  char buffer[24];
  text.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, k).ptr);
  text.push_back(',');
  AppendNumber(text, line.x);
  text.push_back(',');
  AppendNumber(text, line.lambda);
  text.push_back('\n');
}

void AppendLebesgueCsvMaximum(std::string& text, const LebesgueMaximum& maximum) {
  text += "# Lambda = ";
  AppendNumber(text, maximum.lambda);
  text += " at x = ";
  AppendNumber(text, maximum.x);
  text.push_back('\n');
}

LAB_VARIANT_END
}  // namespace core
