#pragma once

class CShader;
struct SShaderGeometry;

// The material of that name and the finished geometry it reads from the open asset-cache
// entry, for the cached forms of models and scenes. A material that reads no geometry (only
// the projected-texture class can) is fatal, naming the asset; its reference is given back
// first.
void LoadCachedGeometry(const char* asset, const char* material, CShader*& shader, SShaderGeometry*& geometry);
