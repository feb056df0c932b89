/*
 * Maps an engine language index to a picture language. Indices without a case, negatives included,
 * fall back to 0.
 */
#include "Src/Gui/PN_PictureLanguage.h"

namespace Pannato {

int32_t PictureLanguage(int32_t languageIndex) {
  switch (languageIndex) {
    case 2:
      return 1;
    case 3:
    case 4:
      return 2;
    case 5:
    case 6:
      return 3;
    case 7:
      return 4;
    case 8:
      return 5;
    case 9:
      return 6;
    default:
      return 0;
  }
}

}  // namespace Pannato
