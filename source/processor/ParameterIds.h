#pragma once

// The parameter IDs live in the parameter table, beside the ranges, defaults and lists that go
// with them.
#include "ParameterTable.h"
