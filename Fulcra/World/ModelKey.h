#pragma once

// The key a model or scene file is shared and cached under: its path followed by the shader
// manager's override state, so that the same file loaded under another override is another
// model. The path alone without a shader manager.
void MakeModelKey(const char* path, char (&key)[1024]);
