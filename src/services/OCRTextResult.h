#pragma once

#include "platform/textrecognition/TextRecognitionOutcome.h"

#include <QString>

using OCRError = TextRecognitionError;
// The recognised text of one capture (lines joined by "\n", possibly empty), or the error.
using OCRTextResult = TextRecognitionOutcome<QString>;
