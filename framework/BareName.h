#pragma once
// The check that a picture or file name that comes from outside (server data, cached index
// files) may be used as a file name: a bare name, so that it can neither leave the directory it
// is put into nor name a directory. Callers that build resource paths, cache paths or URLs from
// such a name fall back to their default picture when it fails.
#include <string>

namespace QuorvelLib {

// Not empty, not "." or "..", and free of "/", "\\", ".." and control characters (bytes below
// 0x20 and 0x7f).
bool isBareName(const std::string& name);

}  // namespace QuorvelLib
