// The columns a computation fills: memory of its own, without Python objects, so that a work left
// to end by itself (python/Interruptible.h) never writes into an array Python has freed; handed
// to NumPy without a copy once the work is done.
#pragma once

#include <pybind11/numpy.h>

#include <cstdint>
#include <memory>

#include "core/My_types.h"

namespace pylab {

namespace py = pybind11;

template <class T>
class Column {
public:
  Column() = default;
  // Throws std::bad_alloc.
  explicit Column(std::int64_t size)
      : data_(std::make_unique_for_overwrite<T[]>(static_cast<std::size_t>(size))), size_(size) {}

  T* Data() { return data_.get(); }
  explicit operator bool() const { return data_ != nullptr; }

  // The array that owns the memory from now on; None for a column never made.
  py::object ToArray() {
    if (!data_) return py::none();
    T* const data = data_.release();
    const py::capsule owner(data, [](void* memory) { delete[] static_cast<T*>(memory); });
    return py::array_t<T>(static_cast<py::ssize_t>(size_), data, owner);
  }

private:
  std::unique_ptr<T[]> data_;
  std::int64_t size_ = 0;
};

// An extended number as a long double: the same number where long double is the x87 format; where
// the core computes it in software, its nearest double, widened.
inline long double LongDoubleOf(core::Extended value) {
#if LAB_SOFT_EXTENDED
  return static_cast<double>(value);
#else
  return value;
#endif
}

// 0, 1, ..., size - 1.
inline py::array_t<std::int64_t> Indices(std::int64_t size) {
  py::array_t<std::int64_t> indices(static_cast<py::ssize_t>(size));
  std::int64_t* const data = indices.mutable_data();
  for (std::int64_t i = 0; i < size; ++i) data[i] = i;
  return indices;
}

}  // namespace pylab
