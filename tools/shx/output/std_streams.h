// The platform's part of guarding the standard streams.
#ifndef SHX_TOOL_STD_STREAMS_H
#define SHX_TOOL_STD_STREAMS_H

namespace Vorn {
namespace SHX {
namespace Tool {

/// Finds the standard streams the process was started without, takes their
/// descriptors where the platform lets a later open reuse them, and answers
/// whether standard output was among them.
bool TakeClosedStandardStreams();

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
