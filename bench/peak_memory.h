// The peak resident memory of the benchmark process, so each benchmark
// reports its own: resetPeakRss sets the peak back to what is held now
// (VmHWM after a write of 5 to clear_refs), peakRssMb reads it. File pages
// a reader touched through a mapping count as resident too.
#pragma once

#include <malloc.h>

#include <fstream>
#include <string>

namespace dw {

inline void resetPeakRss() {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
}

inline double peakRssMb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

}  // namespace dw
