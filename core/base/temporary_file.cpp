/*
 * Deletes the held path on destruction if a file is still there; a failed removal is ignored.
 */
#include "base/temporary_file.h"

namespace dw {

TemporaryFile::~TemporaryFile() {
  if (files_.exists(path_)) (void)files_.remove(path_);
}

}  // namespace dw
