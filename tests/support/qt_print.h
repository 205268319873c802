#pragma once

// Readable Qt values in test failures; every test program also gets these through its
// precompiled header.
#include "support/qt_printers.h"
