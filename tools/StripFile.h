#pragma once
// Frames as a strip in the program's own coded form (see assets/StripCoding.h).

#include "tools/Image.h"

#include <string>
#include <vector>

namespace quop::art {

// The frames stacked into one strip of square cells and coded; false when the file cannot be written.
bool WriteCodedStrip(const std::string& path, const std::vector<TImage>& frames);

} // namespace quop::art
