#pragma once
// The NumPy C API, reached through NumPy's array-API capsule. Include this header (never
// numpy/arrayobject.h directly) in every file of the module that uses the NumPy API.
#include "python/pyref.h"

#define PY_ARRAY_UNIQUE_SYMBOL hexlorin_ARRAY_API
#ifndef HEXLORIN_NUMPY_OWNER
#define NO_IMPORT_ARRAY
#endif
#include <numpy/arrayobject.h>

namespace hexlorin {
// Loads the NumPy API on first use. On failure raises an exception whose text begins
// "Failed to access NumPy array API capsule" and throws PyError; the next call tries again.
void ensure_numpy();
}  // namespace hexlorin
