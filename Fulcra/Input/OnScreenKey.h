#pragma once

#include <cstdint>

struct TextureRecord;
struct OnScreenKey;

using OnScreenKeyAction = void (*)(OnScreenKey* key);

// One key of the on-screen keyboard: what it types in each layer and what pressing it does.
// Placing and drawing keys belong to the code that shows the keyboard; positions stay -1
// until it places them.
struct OnScreenKey {
  const char* m_apLayerText[2];  // when set, the layer types this text's first character
  char m_acCharacter[2];
  OnScreenKeyAction m_pAction;
  TextureRecord* m_pTexture;
  float m_fX;
  float m_fY;
  float m_fScale;
};

// The actions of the keys; each plays "press", or "fail" when it can't do what it should.
void OnScreenKeyType(OnScreenKey* key);
void OnScreenKeyBackspace(OnScreenKey* key);
void OnScreenKeyShift(OnScreenKey* key);
void OnScreenKeyOk(OnScreenKey* key);
void OnScreenKeyCancel(OnScreenKey* key);
