#pragma once
// The viewer's walk and paint by encoding (see EncodingBench.cpp).

#include <string>

namespace vesnor::bench {

// Generates the two files of SizeName in Dir, measures, prints the figures.
int RunEncodingBench(const std::string& Dir, const std::string& SizeName, int Rounds, bool Keep);

}  // namespace vesnor::bench
