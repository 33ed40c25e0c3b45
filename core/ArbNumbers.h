// Owning scalars and vectors of Arb's and FLINT's numbers, cleared when they go. Only for sources
// that link Arb (the exact reference and its tests), as core/ExtendedArb.h.
#pragma once

#include <arb.h>
#include <flint/fmpq.h>

#include <cstddef>
#include <vector>

#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

struct Arb {
  // arb_init leaves the value a valid zero, so it can be passed at once as an input or an output.
  Arb() { arb_init(value); }
  ~Arb() { arb_clear(value); }
  // Copying is deleted because a memberwise copy would share the limbs arb_init's number may
  // allocate, and both destructors would then free them.
  Arb(const Arb&) = delete;
  Arb& operator=(const Arb&) = delete;
  // arb_t is an array of one struct, so the member decays to the pointer that Arb's functions
  // take.
  arb_t value;
};

struct Arf {
  Arf() { arf_init(value); }
  ~Arf() { arf_clear(value); }
  Arf(const Arf&) = delete;
  Arf& operator=(const Arf&) = delete;
  arf_t value;
};

struct Fmpz {
  Fmpz() { fmpz_init(value); }
  ~Fmpz() { fmpz_clear(value); }
  Fmpz(const Fmpz&) = delete;
  Fmpz& operator=(const Fmpz&) = delete;
  fmpz_t value;
};

struct Fmpq {
  Fmpq() { fmpq_init(value); }
  ~Fmpq() { fmpq_clear(value); }
  Fmpq(const Fmpq&) = delete;
  Fmpq& operator=(const Fmpq&) = delete;
  fmpq_t value;
};

class ArbVector {
public:
  // Every entry starts as zero; the length is kept because _arb_vec_clear needs it again.
  explicit ArbVector(slong size) : size_(size), data_(_arb_vec_init(size)) {}
  ~ArbVector() { _arb_vec_clear(data_, size_); }
  ArbVector(const ArbVector&) = delete;
  ArbVector& operator=(const ArbVector&) = delete;
  arb_ptr operator[](slong i) { return data_ + i; }
  arb_srcptr operator[](slong i) const { return data_ + i; }

private:
  slong size_;
  arb_ptr data_;
};

class ArfVector {
public:
  // The vector only supplies storage, so each entry needs its own arf_init; it is never resized
  // afterwards, which keeps pointers from operator[] valid.
  explicit ArfVector(slong size) : data_(static_cast<std::size_t>(size)) {
    for (arf_struct& x : data_) arf_init(&x);
  }
  ~ArfVector() {
    for (arf_struct& x : data_) arf_clear(&x);
  }
  ArfVector(const ArfVector&) = delete;
  ArfVector& operator=(const ArfVector&) = delete;
  arf_ptr operator[](slong i) { return &data_[static_cast<std::size_t>(i)]; }
  arf_srcptr operator[](slong i) const { return &data_[static_cast<std::size_t>(i)]; }

private:
  std::vector<arf_struct> data_;
};

LAB_VARIANT_END
}  // namespace core
