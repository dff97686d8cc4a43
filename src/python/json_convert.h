#pragma once
// Python objects to JSON values and back, and two-dimensional float64 arrays to rows.
#include <vector>

#include "json/json.h"
#include "python/pyref.h"

namespace hexlorin {

// How the numbers of a contiguous float64 NumPy array are held in the converted value.
enum class ArrayMemory {
    copy,  // the value owns a copy
    // Read in place (the value keeps the array alive) when `obj` is a dict whose conversion
    // runs no code of the caller's, so nothing can change an array between its check and the
    // end of the call; a copy otherwise. For a value dropped before the call returns.
    borrow_when_safe,
};

// Converts any Python object (borrowed) by the ten rules: None, str, bool (also NumPy's),
// integers (int or __index__), floats (or __float__; NaN and infinities become null), dict
// (str keys only: "dict keys must be strings"), list, tuple, any other iterable, and else
// "unsupported Python object; expected a JSON-compatible value". A NumPy array of one or more
// dimensions is always an array (of its rows or elements), never a number; a numeric one is
// read without a Python object per element. Self-containing or too deeply nested containers
// raise RecursionError; a str that is not valid Unicode raises UnicodeEncodeError. Throws
// PyError with the exception set.
json::Json any_to_json(PyObject* obj, ArrayMemory memory = ArrayMemory::copy);

// A new Python object for the value: dicts with ascending keys; an array of numbers or nulls
// (the empty array included) as a float64 array with null as NaN; an array of booleans as a
// bool array; an array of arrays as a 2-D float64 array of the rows' number and null items
// (ragged rows: "invalid length: {n}, but expected {m}"); anything else as a list.
PyObject* json_to_py(const json::Json& value);

// The rows of a two-dimensional float64 array, in logical order whatever its strides.
std::vector<std::vector<double>> f64_matrix(PyObject* array2d);

}  // namespace hexlorin
