#pragma once

#include <cstdint>

namespace Pannato {

// The languages that worded pictures (the loading word, the opening sign) come in, in this
// order: English, German, French, Spanish, Italian, Dutch, Russian.
constexpr int32_t kPictureLanguageCount = 7;

// The picture language of an engine language index: its own, the one whose phrases it reads
// ("ca" French, "la" Spanish), else English.
int32_t PictureLanguage(int32_t languageIndex);

}  // namespace Pannato
