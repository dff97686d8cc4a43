#pragma once
// What a Python function of the module is: a body that receives its bound arguments.
#include "python/args.h"

namespace hexlorin {

// Body of a function with parameters: arguments are already bound to the signature.
using Body = PyObject* (*)(Call&);
// Body of a function without parameters.
using NoArgsBody = PyObject* (*)();

struct FunctionRow {
    const char* doc;  // "name(params)\n--\n\n" plus an optional doc text
    Body body;
    NoArgsBody noargs;
};

}  // namespace hexlorin

// One row of the function table: the signature text exactly as the module reports it.
#define HEXLORIN_FN(signature, body) \
    ::hexlorin::FunctionRow { signature "\n--\n\n", body, nullptr }
#define HEXLORIN_FN_DOC(signature, doc, body) \
    ::hexlorin::FunctionRow { signature "\n--\n\n" doc, body, nullptr }
#define HEXLORIN_FN0(signature, body) \
    ::hexlorin::FunctionRow { signature "\n--\n\n", nullptr, body }
#define HEXLORIN_FN0_DOC(signature, doc, body) \
    ::hexlorin::FunctionRow { signature "\n--\n\n" doc, nullptr, body }
