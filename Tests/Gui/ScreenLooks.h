#pragma once

// What the screen tour checks in a frame it stops on, from the pixels: every
// text shown is found by drawing the frame again without it (its glyphs are the
// pixels that change; a text that cannot be taken out alone, by the pixels that
// differ from the box it stands on), and must stand out from the ground behind
// it by a contrast ratio of 4.5 or more, stay inside its button or bubble, and
// keep clear of every other text and of a scrolled list's bar; no text shown, a text object's own or one the
// code gives a node or button, holds "(null)" or a format left unfilled, or
// English left behind in another language, or money unlike the language's. When
// PANNATO_SCREEN_PICTURES names a folder, the frame is also written there as a
// PNG for a person to look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "Framework/App/ksRenderModule.h"
#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Resources/ResourceTypes/ksResourceLayout2D.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Framework/Scene/ksSceneManager.h"
#include "Fulcra/Render/ScreenFrame.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_MoneyText.h"
#include "Src/Game/PN_Player.h"
#include "Src/Game/PN_SaveData.h"
#include "Src/Gui/PN_ButtonNode.h"
#include "Src/Gui/PN_GuiScore.h"
#include "Src/Game/PN_PlayedProfile.h"
#include "Src/Gui/PN_Layout3DNode.h"
#include "Src/Gui/PN_TextObjectNode.h"
#include "Support/PngFile.h"
#include "Support/RenderEngine.h"
#include "Tests/Gui/EnglishLeftBehind.h"
#include "Tests/Gui/MenuProgram.h"

namespace {

const double kReadableContrast = 4.5;

inline double LinearChannel(uint32_t byte) {
  const double c = byte / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

inline double Luminance(uint32_t rgb) {
  return 0.2126 * LinearChannel((rgb >> 16) & 0xFF) + 0.7152 * LinearChannel((rgb >> 8) & 0xFF) +
         0.0722 * LinearChannel(rgb & 0xFF);
}

inline double ContrastRatio(uint32_t a, uint32_t b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

inline int ChannelChange(uint32_t a, uint32_t b) {
  int change = 0;
  for (int shift : {0, 8, 16}) change = std::max(change, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
  return change;
}

// A text as the pixels show it: the box of its glyphs (pixels, right and bottom
// outside) and its contrast, the median over the glyphs' cores of the ratio
// between each pixel drawn and the ground under it.
struct SShownText {
  std::string name;
  int left = 0, top = 0, right = 0, bottom = 0;
  double contrast = 0;
  bool readable = true;  // a text to read, not a box that holds texts
  bool Overlaps(const SShownText& other) const {
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
  }
};

// A place of the frame in pixels, right and bottom outside, from the back buffer's size.
using FramePlace = std::function<SShownText(int width, int height)>;

// A text the frame may show, and how to take it out of the frame for a moment; or a box that
// holds texts (a bubble), which other texts keep clear of but whose own contrast is no text's.
struct STextSwitch {
  std::string name;
  std::function<void(bool shown)> show;
  bool readable = true;
  const Kestrom::SLayoutObject* object = nullptr;  // the text's own, where it has one
  FramePlace within = nullptr;                     // where the text stays (its button, its bubble)
  // Finds the text in the frame in place of taking it out (a text that cannot be taken out alone).
  std::function<std::optional<SShownText>(const CBackBufferPixels& frame)> find = nullptr;
  // What the text says, where it has no object of its own (a bubble's one text).
  std::function<const char*()> said = nullptr;
};

inline Kestrom::CXmlDictionary* GameDictionary() {
  const Pannato::CContext* context = Pannato::CContext::Get();
  return context ? context->m_pDictionary : nullptr;
}

// An amount of money as the money format writes it ("$%d": "\\$-?[0-9]+").
inline std::regex MoneyPattern(const char* format) {
  std::string pattern;
  for (const char* c = format; *c; ++c) {
    if (*c == '%' && c[1] == '%') {
      pattern += *++c;
    } else if (*c == '%') {
      c += 1 + std::strspn(c + 1, "-+ #0123456789");
      pattern += "-?[0-9]+";
    } else {
      const bool plain = std::isalnum(uint8_t(*c)) || uint8_t(*c) >= 0x80;
      pattern += plain ? std::string(1, *c) : std::string("\\") + *c;
    }
  }
  return std::regex(pattern);
}

// The text without the names players gave their profiles, every profile's (a list of cooks
// or a question naming one shows names other than the current cook's): a name is no English.
inline std::string WithoutPlayersNames(const char* said) {
  std::vector<std::string> names;
  if (const Pannato::SSaveData* save = Pannato::SaveRecord()) {
    for (const Pannato::SProfile& profile : save->m_aProfiles) {
      if (profile.m_bInUse) names.emplace_back(profile.m_szName);
    }
  }
  if (const Pannato::SProfile* played = Pannato::PlayedProfile()) names.emplace_back(played->m_szName);
  std::string text(said);
  for (const std::string& name : names) {
    if (name.empty()) continue;
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at)) text.erase(at, name.size());
  }
  return text;
}

// A shown text in the player's language: no English left behind in it (the players' names
// aside), and every "$" of it in an amount written in the language's money format.
inline void ExpectInLanguage(const std::string& screen, const std::string& name, const char* said) {
  Kestrom::CXmlDictionary* dictionary = GameDictionary();
  if (!dictionary) return;
  const std::string unnamed = WithoutPlayersNames(said);
  for (const std::string& word : CEnglishWords::Get().LeftBehind(dictionary->GetLanguageCode().GetText(), unnamed)) {
    ADD_FAILURE() << screen << ": " << name << " leaves \"" << word << "\" in English: " << said;
  }
  const std::string text(said);
  const std::regex money = MoneyPattern(Pannato::MoneyFormat(dictionary));
  long inAmounts = 0;
  for (auto amount = std::sregex_iterator(text.begin(), text.end(), money); amount != std::sregex_iterator();
       ++amount) {
    const std::string written = amount->str();
    inAmounts += std::count(written.begin(), written.end(), '$');
  }
  EXPECT_EQ(std::count(text.begin(), text.end(), '$'), inAmounts)
      << screen << ": " << name << " shows money unlike " << Pannato::MoneyFormat(dictionary) << ": " << said;
}

// A text shown: an empty text printed reads "(null)", a phrase shown unfilled its conversions
// ("%d", "%s", "%.1f"; a "%" before a space or the end is a per cent); and it reads in the
// player's language.
inline void ExpectFilled(const std::string& screen, const std::string& name, const char* said) {
  if (!said) return;
  static const std::regex kConversion("%[-+#0-9.]*[hlLqjzt]*[diouxXeEfFgGaAcspn]");
  if (std::string(said).find("(null)") != std::string::npos) {
    ADD_FAILURE() << screen << ": " << name << " says " << said;
    return;
  }
  EXPECT_FALSE(std::regex_search(said, kConversion)) << screen << ": " << name << " says " << said;
  ExpectInLanguage(screen, name, said);
}

// A text object's own text or phrase.
inline void ExpectFilledText(const std::string& screen, const STextSwitch& text) {
  if (text.object) ExpectFilled(screen, text.name, GetObjectText(*text.object, GameDictionary()));
  if (text.said) ExpectFilled(screen, text.name, text.said());
}

// What the frame's text nodes and buttons print, as the code gives it to them (a label's
// figures, a button's caption, the counter, the day's money), filled.
inline void ExpectFilledDrawnTexts(const std::string& screen) {
  Kestrom::CSceneManager& scene = *Kestrom::GetSceneManager();
  scene.BuildDrawList();
  const CPtrArray<Kestrom::ISceneNode>& nodes = scene.GetDrawList();
  for (uint32_t i = 0; i < nodes.GetCount(); ++i) {
    const Kestrom::ISceneNode* node = nodes[i];
    const std::string name = node->m_szName.GetText();
    if (const auto* text = dynamic_cast<const Pannato::CTextObjectNode*>(node)) {
      ExpectFilled(screen, name, text->GetText());
    } else if (const auto* button = dynamic_cast<const Pannato::CButtonNode*>(node); button && button->m_pTextObject) {
      ExpectFilled(screen, name,
                   button->m_pText ? button->m_pText : GetObjectText(*button->m_pTextObject, GameDictionary()));
    } else if (auto* score = dynamic_cast<Pannato::CGuiScore*>(nodes[i])) {
      ExpectFilled(screen, name, score->FormatText());
    }
  }
}

// Glyph pixels change by more than this; their cores by most of the largest
// change.
const int kGlyphChange = 24;
const double kCoreShare = 0.7;

// Pixels that change between two draws of the same frame (a comic's moving scene) are no
// text's. (The loops over every pixel read plain arrays: the tests run unoptimised.)
inline std::vector<uint8_t> UnsteadyPixels(const CBackBufferPixels& frame) {
  const CBackBufferPixels again = DrawProgramFrame();
  const uint32_t *first = frame.GetPixels().data(), *second = again.GetPixels().data();
  std::vector<uint8_t> unsteady(frame.GetPixels().size());
  uint8_t* out = unsteady.data();
  for (size_t i = 0, count = unsteady.size(); i < count; ++i) out[i] = first[i] != second[i];
  return unsteady;
}

// A pixel of a text's glyph and the ground behind it.
struct SGlyphPixel {
  size_t index;
  uint32_t drawn, ground;
};

// A text as its glyphs show it (none: not shown): their box, and the median contrast of the
// glyphs' cores, the pixels that differ from their ground by most of the largest difference.
inline std::optional<SShownText> ShownText(std::string name, bool readable, const CBackBufferPixels& frame,
                                           const std::vector<SGlyphPixel>& glyphs) {
  if (glyphs.empty()) return std::nullopt;
  const int width = frame.GetWidth();
  SShownText shown{std::move(name), width, frame.GetHeight(), 0, 0, 0, readable};
  int largest = 0;
  for (const SGlyphPixel& glyph : glyphs) {
    largest = std::max(largest, ChannelChange(glyph.drawn, glyph.ground));
    const int x = int(glyph.index % width), y = int(glyph.index / width);
    shown.left = std::min(shown.left, x), shown.right = std::max(shown.right, x + 1);
    shown.top = std::min(shown.top, y), shown.bottom = std::max(shown.bottom, y + 1);
  }
  std::vector<double> ratios;
  for (const SGlyphPixel& glyph : glyphs) {
    if (ChannelChange(glyph.drawn, glyph.ground) >= kCoreShare * largest)
      ratios.push_back(ContrastRatio(glyph.drawn, glyph.ground));
  }
  std::nth_element(ratios.begin(), ratios.begin() + long(ratios.size() / 2), ratios.end());
  shown.contrast = ratios[ratios.size() / 2];
  return shown;
}

// The pixels of the frame that the text (or box) draws: those that change when it is taken out.
inline std::vector<SGlyphPixel> DrawnPixels(const CBackBufferPixels& frame, const std::vector<uint8_t>& unsteady,
                                            const STextSwitch& text) {
  text.show(false);
  const CBackBufferPixels ground = DrawProgramFrame();
  text.show(true);
  const uint32_t *drawn = frame.GetPixels().data(), *behind = ground.GetPixels().data();
  const uint8_t* moving = unsteady.data();
  std::vector<SGlyphPixel> glyphs;
  for (size_t i = 0, count = frame.GetPixels().size(); i < count; ++i) {
    if (drawn[i] == behind[i] || moving[i] || ChannelChange(drawn[i], behind[i]) <= kGlyphChange) continue;
    glyphs.push_back({i, drawn[i], behind[i]});
  }
  return glyphs;
}

inline std::optional<SShownText> FindShownText(const CBackBufferPixels& frame, const std::vector<uint8_t>& unsteady,
                                               const STextSwitch& text) {
  return ShownText(text.name, text.readable, frame, DrawnPixels(frame, unsteady, text));
}

// The text on a ground of one colour among the pixels given (as indices of the frame): the
// pixels that differ from the colour most of them have.
inline std::optional<SShownText> TextOnFill(const std::string& name, const CBackBufferPixels& frame,
                                            const std::vector<size_t>& ground) {
  const uint32_t* pixels = frame.GetPixels().data();
  std::map<uint32_t, int> counts;
  for (size_t i : ground) ++counts[pixels[i]];
  if (counts.empty()) return std::nullopt;
  const uint32_t fill = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                          return a.second < b.second;
                        })->first;
  std::vector<SGlyphPixel> glyphs;
  for (size_t i : ground) {
    if (ChannelChange(pixels[i], fill) > kGlyphChange) glyphs.push_back({i, pixels[i], fill});
  }
  return ShownText(name, true, frame, glyphs);
}

// The text of a box of one colour (a bubble's fill) inside the rectangle.
inline std::optional<SShownText> FindTextOnFill(const std::string& name, const CBackBufferPixels& frame,
                                                const SShownText& place) {
  const int left = std::max(place.left, 0), right = std::min(place.right, frame.GetWidth());
  const int top = std::max(place.top, 0), bottom = std::min(place.bottom, frame.GetHeight());
  std::vector<size_t> ground;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) ground.push_back(size_t(y) * size_t(frame.GetWidth()) + size_t(x));
  }
  return TextOnFill(name, frame, ground);
}

// The pixels of a rectangle of the 2D screen under the current camera (the screen in its frame).
inline SShownText PixelBox(float left, float bottom, float right, float top, int width, int height) {
  const SPlace low = Projected(left, bottom), high = Projected(right, top);
  const SScreenFrame frame = ScreenFrameOf(width, height);
  auto pixelX = [frame](float x) { return frame.m_nX + int(std::lround((x - 1792) / 512 * float(frame.m_nWidth))); };
  auto pixelY = [frame](float y) { return frame.m_nY + int(std::lround((y - 1792) / 512 * float(frame.m_nHeight))); };
  return {"", pixelX(low.x), pixelY(high.y), pixelX(high.x), pixelY(low.y), 0};
}

// The part of a button (by its centre and size) between its rounded ends (each half its height
// wide), where its caption stays: past an end a caption leaves the button's picture.
inline SShownText BetweenRoundedEnds(float x, float y, float buttonWidth, float buttonHeight, int width, int height) {
  const float inset = std::max(buttonWidth / 2 - buttonHeight / 2, 0.0f), halfHeight = buttonHeight / 2;
  return PixelBox(x - inset, y - halfHeight, x + inset, y + halfHeight, width, height);
}

inline FramePlace ButtonCaptionPlace(const Kestrom::SLayoutObject& button) {
  return [&button](int width, int height) {
    return BetweenRoundedEnds(button.m_fX, button.m_fY, button.m_fWidth, button.m_fHeight, width, height);
  };
}

// A shown text inside its place, a pixel of slack.
inline void ExpectWithin(const std::string& screen, const SShownText& text, const SShownText& place) {
  EXPECT_TRUE(text.left >= place.left - 1 && text.right <= place.right + 1 && text.top >= place.top - 1 &&
              text.bottom <= place.bottom + 1)
      << screen << ": " << text.name << " [" << text.left << ", " << text.right << "] x [" << text.top << ", "
      << text.bottom << "] leaves its place [" << place.left << ", " << place.right << "] x [" << place.top << ", "
      << place.bottom << "]";
}

// A text object, taken out of the frame by its colour's alpha.
inline STextSwitch TextObjectSwitch(std::string name, Kestrom::SLayoutObject* object) {
  const uint32_t colour = object->m_nColor;
  return {std::move(name), [object, colour](bool shown) { object->m_nColor = shown ? colour : colour & 0x00FFFFFFu; },
          true, object};
}

// Whether the scene draws a node of the layout now.
inline bool IsLayoutDrawn(const Kestrom::CLayout2D& layout) {
  Kestrom::CSceneManager& scene = *Kestrom::GetSceneManager();
  scene.BuildDrawList();
  const CPtrArray<Kestrom::ISceneNode>& nodes = scene.GetDrawList();
  for (uint32_t i = 0; i < nodes.GetCount(); ++i) {
    const auto* node = dynamic_cast<const Pannato::CLayout3DNode*>(nodes[i]);
    if (node && node->GetLayoutData() == &layout) return true;
  }
  return false;
}

// A scrolled list's bar, the lane its slider runs in ("root/Buttons/ScrollRange"): a box that
// every text keeps clear of while the layout is drawn.
inline void AddScrollBar(std::vector<STextSwitch>& texts, const std::string& layoutName,
                         const Kestrom::CLayout2D& layout) {
  const Kestrom::SLayoutObject* range = layout.Find("root/Buttons/ScrollRange");
  if (!range || !IsLayoutDrawn(layout)) return;
  STextSwitch bar{layoutName + ":scroll bar", [](bool) {}, false};
  bar.find = [range, name = bar.name](const CBackBufferPixels& frame) {
    const float halfWidth = range->m_fWidth / 2, halfHeight = range->m_fHeight / 2;
    SShownText box = PixelBox(range->m_fX - halfWidth, range->m_fY - halfHeight, range->m_fX + halfWidth,
                              range->m_fY + halfHeight, frame.GetWidth(), frame.GetHeight());
    box.name = name;
    box.readable = false;
    return std::optional<SShownText>(box);
  };
  texts.push_back(std::move(bar));
}

// The text objects of the loaded layout: each hidden by its alpha; a button's caption
// ("<button>/caption") stays between its button's rounded ends. The layout's scroll bar, where
// it has one, is a box the texts keep clear of.
inline void AddLayoutTexts(std::vector<STextSwitch>& texts, const char* layoutName) {
  Kestrom::CResourceLayout2D* resource = Kestrom::GetLayout2DResource(Kestrom::CResourceManager::Get(), layoutName);
  ASSERT_TRUE(resource && resource->GetLayout()) << "no layout " << layoutName;
  const Kestrom::CLayout2D& layout = *resource->GetLayout();
  for (uint32_t i = 0; i < layout.GetCount(); ++i) {
    Kestrom::SLayoutObject* object = layout.GetObject(i);
    if (object->m_nKind != Kestrom::SLayoutObject::kText) continue;
    const std::string name = object->m_szName.GetText();
    texts.push_back(TextObjectSwitch(std::string(layoutName) + ":" + name, object));
    const std::string caption = "/caption";
    if (name.size() <= caption.size() || name.compare(name.size() - caption.size(), caption.size(), caption) != 0)
      continue;
    const Kestrom::SLayoutObject* button =
        FindLoadedObject(layoutName, name.substr(0, name.size() - caption.size()).c_str());
    if (button) texts.back().within = ButtonCaptionPlace(*button);
  }
  AddScrollBar(texts, layoutName, layout);
}

// A frame that covers the whole screen around its window (a comic's) and a button on its rim:
// the rim's colour (the screen's left edge halfway up) at each corner of the screen, so that
// nothing underneath shows past the frame, and on a margin all round the button, so that it
// stands wholly on the rim, clear of the window and of the screen's edges. A lossy texture
// shifts the rim's colour a little.
const int kRimChange = 40;
inline void ExpectButtonOnFrameRim(const std::string& screen, const CBackBufferPixels& frame,
                                   const Kestrom::SLayoutObject& button, float margin) {
  const int width = frame.GetWidth(), height = frame.GetHeight();
  const SScreenFrame shown = ScreenFrameOf(width, height);
  const int left = shown.m_nX, top = shown.m_nY, right = left + shown.m_nWidth - 1, bottom = top + shown.m_nHeight - 1;
  const uint32_t rim = frame.At(left, top + shown.m_nHeight / 2);
  int strays = 0;
  auto expectRim = [&](int x, int y, const char* where) {
    if (ChannelChange(frame.At(x, y), rim) <= kRimChange || strays++ > 0) return;
    ADD_FAILURE() << screen << ": the pixel (" << x << ", " << y << ") " << where << " is " << std::hex
                  << frame.At(x, y) << ", not the frame's rim " << rim;
  };
  for (int x : {left, right}) {
    for (int y : {top, bottom}) expectRim(x, y, "at the screen's corner");
  }
  const float halfWidth = button.m_fWidth / 2, halfHeight = button.m_fHeight / 2;
  const SShownText inner = PixelBox(button.m_fX - halfWidth, button.m_fY - halfHeight, button.m_fX + halfWidth,
                                    button.m_fY + halfHeight, width, height);
  const SShownText outer = PixelBox(button.m_fX - halfWidth - margin, button.m_fY - halfHeight - margin,
                                    button.m_fX + halfWidth + margin, button.m_fY + halfHeight + margin, width, height);
  EXPECT_TRUE(outer.left >= left && outer.right <= right && outer.top >= top && outer.bottom <= bottom)
      << screen << ": the button's margin leaves the screen";
  for (int y = std::max(outer.top, top); y < std::min(outer.bottom, bottom); ++y) {
    for (int x = std::max(outer.left, left); x < std::min(outer.right, right); ++x) {
      if (x < inner.left || x >= inner.right || y < inner.top || y >= inner.bottom)
        expectRim(x, y, "beside the button");
    }
  }
}

inline void WriteScreenPicture(const CBackBufferPixels& frame, const std::string& screen) {
  const char* folder = std::getenv("PANNATO_SCREEN_PICTURES");
  if (!folder || !*folder) return;
  EXPECT_TRUE(
      WritePngFile(std::string(folder) + "/" + screen + ".png", frame.GetWidth(), frame.GetHeight(), frame.GetPixels()))
      << screen;
}

// The frame as it stands: written as a picture when asked, and every text of
// the layouts (and the others given) readable, in its button and clear of the
// rest.
inline void LookAtScreen(const std::string& screen, const std::vector<const char*>& layouts,
                         std::vector<STextSwitch> texts = {}) {
  const CBackBufferPixels frame = DrawProgramFrame();
  WriteScreenPicture(frame, screen);
  for (const char* layout : layouts) AddLayoutTexts(texts, layout);
  const std::vector<uint8_t> unsteady = UnsteadyPixels(frame);
  std::vector<SShownText> shown;
  for (const STextSwitch& text : texts) {
    std::optional<SShownText> found = text.find ? text.find(frame) : FindShownText(frame, unsteady, text);
    if (!found) continue;
    shown.push_back(*found);
    ExpectFilledText(screen, text);
    if (text.within) ExpectWithin(screen, *found, text.within(frame.GetWidth(), frame.GetHeight()));
  }
  ExpectFilledDrawnTexts(screen);
  for (size_t i = 0; i < shown.size(); ++i) {
    if (shown[i].readable) {
      EXPECT_GE(shown[i].contrast, kReadableContrast) << screen << ": " << shown[i].name;
    }
    for (size_t j = i + 1; j < shown.size(); ++j) {
      EXPECT_FALSE(shown[i].Overlaps(shown[j])) << screen << ": " << shown[i].name << " overlaps " << shown[j].name;
    }
  }
}

}  // namespace
