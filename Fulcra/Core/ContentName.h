#pragma once

// Whether a path has a ".." step, with either separator.
bool HasParentStep(const char* path);

// Whether a name read from content may be joined to a content directory: not empty, not
// absolute, no drive, and no ".." step out of the directory.
bool IsContentRelativeName(const char* name);
