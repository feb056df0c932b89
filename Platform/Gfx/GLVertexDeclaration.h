#pragma once

#include <vector>

#include "Platform/Gfx/GLResource.h"

namespace Platform::Gfx {

class GLVertexDeclaration final : public GLResource<VertexDeclaration> {
 public:
  static Result Create(GLDevice* device, const VertexElement* elements, VertexDeclaration** declaration);

  const std::vector<VertexElement>& GetElements() const { return m_elements; }

 private:
  GLVertexDeclaration(GLDevice* device, std::vector<VertexElement> elements)
      : GLResource(device), m_elements(std::move(elements)) {}
  ~GLVertexDeclaration() override;

  std::vector<VertexElement> m_elements;
};

// Bytes an element takes; 0 for a type the device doesn't read.
uint32_t ElementSize(uint8_t type);
// The elements of a fixed vertex format; false for a format the device doesn't read.
bool ElementsFromFVF(uint32_t fvf, std::vector<VertexElement>* elements);
// Bytes from a vertex's start to the end of its last element.
uint32_t VertexSpan(const std::vector<VertexElement>& elements);

}  // namespace Platform::Gfx
