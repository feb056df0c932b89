#pragma once

// Whether a name read from content may be joined to a content directory: not empty, not
// absolute, no drive, and no ".." step out of the directory.
bool IsContentRelativeName(const char* name);
