// Splitting a path into drive, directory, file name and extension, and the
// file names the loaders store in a font descriptor.
#ifndef SHX_FONTFILE_PATH_SPLIT_H
#define SHX_FONTFILE_PATH_SPLIT_H

#include "shx_limits.h"

namespace Vorn {
namespace SHX {

/// Splits path the way the platform's path splitter does: the drive is "X:"
/// when the second character is a colon; the directory runs up to and including
/// the last '/' or '\'; the extension starts at the last dot after it; the file
/// name lies between. Each part whose buffer is not null is copied there,
/// zero-terminated; the buffers hold kSplitDrive, kSplitDirectory,
/// kSplitFileName and kSplitExtension units. False, with every given buffer
/// emptied, when a part asked for does not fit its buffer.
bool SplitPath(const wchar_t* path, wchar_t* drive, wchar_t* dir, wchar_t* name, wchar_t* ext);

/// Name stored for a font loaded from path: the path, with ".shx" appended when
/// the path is not empty and is shorter than five characters or has no dot
/// fourth from the end; for fileNameOnly, only the file name and extension of
/// that. The result (terminator included) must fit a working buffer of
/// workCapacity units, and the parts must fit the splitter's limits; false
/// otherwise, with out empty. out holds kFontNameCapacity units.
bool MakeStoredName(const wchar_t* path, int workCapacity, bool fileNameOnly, wchar_t* out);

}  // namespace SHX
}  // namespace Vorn

#endif
