#pragma once

// The effect library: the descriptions read from the latest effect file, each under its
// effect's name, until the effect resource takes them over and empties the list. It is
// process-wide, made and deleted by the effect loader, and used on the main thread only.
//
// An effect file (XML) holds effects, each a set of sections, each a set of parameters:
//   <Effects Version="0.01">
//     <Effect name="Stars">
//       <StandartEmiter ModifierId="0"> <ParticleCount iValue="20"/> ... </StandartEmiter>
//       <StandardMaterial ModifierId="2"> <Texture tValue="Star.MPT"/> ... </StandardMaterial>
//     </Effect>
//   </Effects>
// The root may be left out (the first element is then the first effect) and its name is
// matched without regard to case. Effects, sections and parameters go by their first
// attribute: the effect's name, the section's element kind, the parameter's type by the
// attribute's name ("iValue", "fValue", "tValue") and its value by the attribute's text.

#include <cstdint>

class CEffectDesc;
class TiXmlDocument;
class TiXmlElement;

struct SEffectLibraryEntry {
  char m_szName[512];  // cut at 511 characters
  CEffectDesc* m_pDesc;
};

void CreateEffectLibrary();
// Frees the entries, not their descriptions, and the library.
void DestroyEffectLibrary();

// Empties the library, then adds an entry for every effect of the parsed document, read from
// the path (each description keeps it). Elements without a first attribute or with an empty
// one, and every node that is no element, are skipped; numbers are read as decimal text
// ("12abc" is 12, "abc" is 0). Past the bounds of effects a file may have, or of emitters and
// particles an effect may have, is fatal naming the file.
void LoadEffectLibrary(const TiXmlDocument& document, const char* path);
// Adds the sections from the first on, with their parameters, to the description.
bool ParseEffectParams(const TiXmlElement* firstSection, CEffectDesc& desc);

// Frees every entry, not its description.
void ClearEffectLibraryEntries();
uint32_t GetEffectLibraryCount();
// Null past the last entry.
SEffectLibraryEntry* GetEffectLibraryEntry(uint32_t i);
