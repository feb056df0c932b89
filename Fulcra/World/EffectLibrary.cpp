/*
 * Parses an effect XML document into one CEffectDesc per named effect, kept as entries in a
 * process-wide vector. LoadEffectLibrary empties the vector, walks the effect elements, fills each
 * description through ParseEffectParams and AddParameter, and checks the file's effect count and
 * each effect's emitter and particle counts against the content budget. Entries hold raw
 * description pointers that nothing in this file frees. CreateEffectLibrary must run before
 * loading; the accessors treat a missing library as empty.
 */
#include "Fulcra/World/EffectLibrary.h"

#include <strings.h>
#include <tinyxml.h>

#include <cstring>
#include <memory>
#include <vector>

#include "Fulcra/Core/CStr.h"
#include "Fulcra/Core/ContentBudget.h"
#include "Fulcra/Core/DecimalText.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/World/CEffectBase.h"
#include "Fulcra/World/CEffectDesc.h"
#include "Fulcra/World/CElemStandartEmiter.h"

namespace {

std::vector<SEffectLibraryEntry>* g_pLibrary = nullptr;

// The first attribute's value, or none when the element has no attribute or an empty one.
const TiXmlAttribute* FirstAttribute(const TiXmlElement* element) {
  const TiXmlAttribute* attribute = element->FirstAttribute();
  // An empty value is treated the same as no attribute, so the caller skips the element.
  return attribute && *attribute->Value() ? attribute : nullptr;
}

void AddParameter(const TiXmlElement* parameter, const char* section, CEffectDesc& desc) {
  const TiXmlAttribute* attribute = FirstAttribute(parameter);
  if (!attribute) return;
  const char* key = parameter->Value();
  // Only the first attribute is looked at; any attribute name other than the three adds nothing.
  if (strcmp(attribute->Name(), "iValue") == 0) {
    desc.AddInt(section, key, ReadDecimalInt(attribute->Value()));
  } else if (strcmp(attribute->Name(), "fValue") == 0) {
    desc.AddFloat(section, key, ReadDecimalFloat(attribute->Value()));
  } else if (strcmp(attribute->Name(), "tValue") == 0) {
    desc.AddText(section, key, attribute->Value());
  }
}

// Every emitter of an instance makes a pool of the particle count its section's parameters
// give, so the effect holds their product.
void CheckEffectBudget(const char* path, const CEffectDesc& desc) {
  const uint32_t sections = CEffectParams::CountSections(desc);
  uint64_t emitters = 0;
  // Each comparison adds 1 or 0, counting the emitter sections.
  for (uint32_t i = 0; i < sections; ++i) emitters += CEffectParams::GetSectionKind(desc, i) == ELEMENT_EMITTER;
  CheckContentBudget(path, EContentMeasure::EffectEmitters, emitters);
  // One pool size read from the whole description times the emitter count, in 64 bits; e.g. 3
  // emitters with a pool of 20 particles count 60.
  CheckContentBudget(path, EContentMeasure::EffectParticles, emitters * CElemStandartEmiter::ReadPoolSize(desc));
}

}  // namespace

void CreateEffectLibrary() {
  // A second call keeps the library that exists.
  if (!g_pLibrary) g_pLibrary = new std::vector<SEffectLibraryEntry>;
}

void DestroyEffectLibrary() {
  delete g_pLibrary;
  g_pLibrary = nullptr;
}

void LoadEffectLibrary(const TiXmlDocument& document, const char* path) {
  ASSERT(g_pLibrary, "effect library not created");
  // Without a library nothing is loaded or cleared.
  if (!g_pLibrary) return;
  ClearEffectLibraryEntries();
  CContentTally effects(path, EContentMeasure::FileEffects);
  const TiXmlElement* effect = document.FirstChildElement();
  // The root is matched without case, so "EFFECTS" also counts; any other first element is taken
  // as the first effect.
  if (effect && strcasecmp(effect->Value(), "Effects") == 0) effect = effect->FirstChildElement();
  for (; effect; effect = effect->NextSiblingElement()) {
    const TiXmlAttribute* name = FirstAttribute(effect);
    if (!name) continue;
    // Only named effects count toward the file's effect budget.
    effects.Add(1);
    SEffectLibraryEntry entry = {};
    // The name goes in as an argument to "%s", so a percent sign in it is copied as it is.
    SCharBuf(entry.m_szName).Format("%s", name->Value());
    // The unique_ptr holds the description until the entry takes it over by release.
    auto desc = std::make_unique<CEffectDesc>();
    desc->m_szFile = path;
    ParseEffectParams(effect->FirstChildElement(), *desc);
    CheckEffectBudget(path, *desc);
    entry.m_pDesc = desc.release();
    g_pLibrary->push_back(entry);
  }
}

bool ParseEffectParams(const TiXmlElement* firstSection, CEffectDesc& desc) {
  for (const TiXmlElement* section = firstSection; section; section = section->NextSiblingElement()) {
    const TiXmlAttribute* kind = FirstAttribute(section);
    if (!kind) continue;
    // The section's kind is its first attribute read as decimal, e.g. ModifierId="2" gives 2; kind
    // and section name are added as a pair, so both lists stay in step.
    desc.AddSectionKind(ReadDecimalInt(kind->Value()));
    desc.AddSection(section->Value());
    for (const TiXmlElement* parameter = section->FirstChildElement(); parameter;
         parameter = parameter->NextSiblingElement()) {
      AddParameter(parameter, section->Value(), desc);
    }
  }
  // Always true.
  return true;
}

void ClearEffectLibraryEntries() {
  if (g_pLibrary) g_pLibrary->clear();
}

uint32_t GetEffectLibraryCount() { return g_pLibrary ? static_cast<uint32_t>(g_pLibrary->size()) : 0; }

SEffectLibraryEntry* GetEffectLibraryEntry(uint32_t i) {
  // The bound check against the count also covers a library that was never created.
  return i < GetEffectLibraryCount() ? &(*g_pLibrary)[i] : nullptr;
}
