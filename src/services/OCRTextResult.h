#pragma once

#include "platform/Expected.h"

#include <QString>

// The recognised text of one capture (lines joined by "\n", possibly empty), or the error.
using OCRTextResult = Expected<QString>;
