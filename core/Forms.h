// The computational forms of the interpolant an experiment may compute, one descriptor each, and
// the set of them an experiment computes. Whatever loops over the forms (the samples, the error
// split, the CSV columns, the windows' curves) takes them from here, always in the order form 1,
// form 2, barycentric.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

enum class FormId : std::uint8_t {
  Form1,        // Lagrange1: the basis products, each divided step by step
  Form2,        // Lagrange2: the numerator product over the denominator product
  Barycentric,  // P = Σ t_j·Y[j] / Σ t_j with t_j = w_j / (x − X[j])
};

struct FormDescriptor {
  FormId id;
  char key;                 // in lagrange-sample --forms
  const char* title;        // the window's, UTF-8
  const char* errorColumn;  // the CSV column of its rounding error L − P
  const char* totalColumn;  // the CSV column of its whole error L − F*
  int curve;                // its curve number in the points' CSV (F is 1)
};

inline constexpr std::array<FormDescriptor, 3> kForms{{
    {FormId::Form1, '1', "форма 1", "form1", "total1", 2},
    {FormId::Form2, '2', "форма 2", "form2", "total2", 3},
    {FormId::Barycentric, 'b', "барицентрич. форма", "form3", "total3", 4},
}};

constexpr std::size_t IndexOf(FormId id) { return static_cast<std::size_t>(id); }
constexpr const FormDescriptor& DescriptorOf(FormId id) { return kForms[IndexOf(id)]; }

// A set of forms, iterated in the order of kForms.
class FormSet {
public:
  constexpr FormSet() = default;
  constexpr FormSet(std::initializer_list<FormId> ids) {
    for (const FormId id : ids) bits_ = static_cast<std::uint8_t>(bits_ | Bit(id));
  }
  static constexpr FormSet All() { return {FormId::Form1, FormId::Form2, FormId::Barycentric}; }

  constexpr bool Has(FormId id) const { return (bits_ & Bit(id)) != 0; }
  constexpr FormSet With(FormId id) const { return FromBits(bits_ | Bit(id)); }
  constexpr FormSet Without(FormId id) const { return FromBits(bits_ & ~Bit(id)); }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr int Count() const {
    int count = 0;
    for (const FormDescriptor& form : kForms) count += Has(form.id) ? 1 : 0;
    return count;
  }

  class Iterator {
  public:
    constexpr Iterator(std::uint8_t bits, std::size_t index) : bits_(bits), index_(index) {
      Skip();
    }
    constexpr const FormDescriptor& operator*() const { return kForms[index_]; }
    constexpr Iterator& operator++() {
      ++index_;
      Skip();
      return *this;
    }
    constexpr bool operator==(const Iterator&) const = default;

  private:
    constexpr void Skip() {
      while (index_ < kForms.size() && (bits_ & (1u << index_)) == 0) ++index_;
    }
    std::uint8_t bits_;
    std::size_t index_;
  };
  constexpr Iterator begin() const { return {bits_, 0}; }
  constexpr Iterator end() const { return {bits_, kForms.size()}; }

  friend constexpr bool operator==(FormSet, FormSet) = default;

private:
  static constexpr std::uint8_t Bit(FormId id) {
    return static_cast<std::uint8_t>(1u << IndexOf(id));
  }
  static constexpr FormSet FromBits(unsigned bits) {
    FormSet set;
    set.bits_ = static_cast<std::uint8_t>(bits);
    return set;
  }
  std::uint8_t bits_ = 0;
};

// What an experiment computes unless told otherwise: forms 1 and 2.
inline constexpr FormSet kDefaultForms{FormId::Form1, FormId::Form2};

LAB_VARIANT_END
}  // namespace core
