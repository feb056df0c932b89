/*
 * Builds a GUI screen from an XML document held in a buffer resource. Load fetches the buffer and
 * passes its text to LoadScreen. LoadScreen charges the item count to the content budget, picks
 * the layout, and then builds the windows and the top-level items. Each item gets the next id, the
 * owner as its first event target, and its layout objects looked up by name. The owner id,
 * document path and layout are set for one LoadScreen call, and a malformed document or a missing
 * resource is fatal.
 */
#include "Src/Gui/PN_GuiLoader.h"

#include <tinyxml.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Framework/App/ksEventHandler.h"
#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Resources/ResourceTypes/ksResourceBuffer.h"
#include "Framework/Resources/ResourceTypes/ksResourceLayout2D.h"
#include "Framework/Resources/ResourceTypes/ksResourceSoundOGG.h"
#include "Framework/Resources/ksXmlDictionary.h"
#include "Framework/Utils/ksXmlRoutines.h"
#include "Fulcra/Core/ContentBudget.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Program/CloseRequest.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_SoundIds.h"
#include "Src/Gui/PN_Button.h"
#include "Src/Gui/PN_ButtonNode.h"
#include "Src/Gui/PN_GuiArea.h"
#include "Src/Gui/PN_GuiLabel.h"
#include "Src/Gui/PN_GuiScreen.h"
#include "Src/Gui/PN_SpriteLayoutObj.h"

namespace Pannato {

using Kestrom::SLayoutObject;

namespace {

const int32_t kIdBlock = 1000;

// A null name becomes "(null)", so it can still be looked up and printed in messages.
const char* OrNull(const char* text) { return text ? text : "(null)"; }

bool BeginsWith(const CStr& name, const char* prefix) {
  // A prefix test: the group "root/a" matches "root/a" and "root/ab".
  return std::strncmp(name.GetText(), prefix, std::strlen(prefix)) == 0;
}

}  // namespace

CGuiLoader::CGuiLoader(Kestrom::CResourceManager* resources, Kestrom::CSceneManager* scene, CContext* context)
    : m_pResources(resources), m_pScene(scene), m_pContext(context) {}

CGuiScreen* CGuiLoader::Load(Kestrom::IEventHandler& owner, CGuiScreen*& slot, const char* document, const char* group,
                             Kestrom::CResourceLayout2D* layout) {
  document = OrNull(document);
  Kestrom::CResourceBuffer* buffer = Kestrom::GetBufferResource(m_pResources, document);
  if (!buffer) FATAL("GUI document \"%s\" not found", document);
  if (!buffer->IsLoaded()) buffer->Load();
  slot = LoadScreen(layout, buffer->GetData(), buffer->GetSize(), document, buffer->GetPath().GetText(), owner.GetId());
  // The slot is set before Init puts the nodes into the scene group, so the owner already holds
  // the screen during Init.
  slot->Init(*m_pScene, group);
  return slot;
}

CGuiScreen* CGuiLoader::LoadScreen(Kestrom::CResourceLayout2D* layout, const char* text, size_t size,
                                   const char* document, const char* file, int32_t ownerId) {
  m_nOwnerId = ownerId;
  m_pDocument = file;
  TiXmlDocument xml;
  const TiXmlElement* root = Kestrom::LoadXmlText(xml, reinterpret_cast<const uint8_t*>(text), size, file);
  // Held by the unique_ptr until it is fully built, then released to the caller.
  auto screen = std::make_unique<CGuiScreen>(document, ownerId, m_pContext ? m_pContext->m_pEventManager : nullptr);
  screen->m_pDictionary = m_pContext ? m_pContext->m_pDictionary : nullptr;
  // Charged before the layout is resolved, so a document over its budget fails before any item is
  // made.
  ChargeItems(root, *screen);
  // A layout passed in takes precedence over the document's "Layout" attribute.
  m_pLayout = layout ? layout : RequireLayout(root->Attribute("Layout"));
  const char* background = root->Attribute("BackgroundTile");
  screen->SetLayout(m_pLayout, background ? m_pLayout->GetLayout()->Find(background) : nullptr);
  for (const TiXmlElement* child = root->FirstChildElement("Window"); child;
       child = child->NextSiblingElement("Window")) {
    LoadWindow(child, *screen);
  }
  for (const TiXmlElement* child = root->FirstChildElement("GuiItem"); child;
       child = child->NextSiblingElement("GuiItem")) {
    screen->AddTopLevelItem(LoadItem(child, *screen).release());
  }
  // The next screen's ids start at the next multiple of 1000: a counter at 1042 moves to 2000, and
  // one already at 2000 moves to 3000.
  s_nNextItemId = (s_nNextItemId / kIdBlock + 1) * kIdBlock;
  // Cleared so that messages after the load carry no stale path.
  m_pDocument = nullptr;
  return screen.release();
}

// Before any item is made: the document's items, those of its windows too, within their
// bound, charged as buttons (the largest item) to what content holds.
void CGuiLoader::ChargeItems(const TiXmlElement* root, CGuiScreen& screen) const {
  uint64_t items = 0;
  for (const TiXmlElement* child = root->FirstChildElement(); child; child = child->NextSiblingElement()) {
    // Only GuiItems directly under the root, or one Window deep, are counted; deeper ones are not
    // charged.
    if (std::strcmp(child->Value(), "GuiItem") == 0) ++items;
    if (std::strcmp(child->Value(), "Window") != 0) continue;
    for (const TiXmlElement* item = child->FirstChildElement("GuiItem"); item;
         item = item->NextSiblingElement("GuiItem")) {
      ++items;
    }
  }
  CheckContentBudget(m_pDocument, EContentMeasure::GuiItems, items);
  // Example: 12 items charge 12 × sizeof(CButton) bytes.
  screen.m_ItemsCharge = CContentCharge(m_pDocument, items * sizeof(CButton));
}

Kestrom::CResourceLayout2D* CGuiLoader::RequireLayout(const char* name) const {
  Kestrom::CResourceLayout2D* layout = Kestrom::GetLayout2DResource(m_pResources, OrNull(name));
  if (!layout) FATAL("GUI document %s: layout \"%s\" not found", m_pDocument, OrNull(name));
  if (!layout->IsLoaded()) layout->Load();
  return layout;
}

CGuiWindow* CGuiLoader::LoadWindow(const TiXmlElement* element, CGuiScreen& screen) {
  const char* name = OrNull(element->Attribute("Name"));
  const char* group = element->Attribute("Group");
  if (!group) FATAL("GUI document %s, window \"%s\": no Group", m_pDocument, name);
  CGuiWindow* window = new CGuiWindow();
  screen.AddWindow(name, window);
  const Kestrom::CLayout2D& layout = *m_pLayout->GetLayout();
  // A window takes every layout object whose name begins with its Group, together with that
  // object's index.
  for (uint32_t i = 0; i < layout.GetCount(); ++i) {
    if (BeginsWith(layout.GetObject(i)->m_szName, group)) window->AddObject(layout.GetObject(i), int32_t(i));
  }
  for (const TiXmlElement* child = element->FirstChildElement("GuiItem"); child;
       child = child->NextSiblingElement("GuiItem")) {
    window->AddItem(LoadItem(child, screen).release());
  }
  return window;
}

std::unique_ptr<IGuiItem> CGuiLoader::LoadItem(const TiXmlElement* element, CGuiScreen& screen) {
  EndIfCloseRequested();
  const char* name = element->Attribute("Name");
  if (!name) FATAL("GUI document %s: item without Name", m_pDocument);
  // Ids are taken in document order, with the windows' items first, since LoadScreen loads the
  // windows before the top-level items.
  const int32_t id = TakeItemId();
  std::unique_ptr<IGuiItem> item = MakeItem(element, name);
  item->m_nId = id;
  // The owner becomes the item's first target; more can be added later.
  item->AddTarget(m_nOwnerId);
  item->m_pObject = ScreenObject(element, "Object", name);
  // A label must stand on a Text object, since it hides that object and draws the text itself.
  if (item->m_nKind == IGuiItem::KIND_LABEL && (!item->m_pObject || item->m_pObject->m_nKind != SLayoutObject::kText)) {
    FATAL("GUI document %s, item \"%s\": a label needs a Text object", m_pDocument, name);
  }
  // Runs after m_pObject is set, because labels read it.
  item->SetLayoutObject(m_pContext);
  item->m_nTag = ReadTag(element, name);
  screen.RegisterItem(name, item.get());
  return item;
}

std::unique_ptr<IGuiItem> CGuiLoader::MakeItem(const TiXmlElement* element, const char* name) {
  const char* type = OrNull(element->Attribute("Type"));
  if (std::strcmp(type, "Label") == 0) return std::make_unique<CGuiLabel>();
  if (std::strcmp(type, "Area") == 0) return std::make_unique<CGuiArea>();
  // Any other Type, including a missing one read as "(null)", is fatal.
  if (std::strcmp(type, "Button") != 0)
    FATAL("GUI document %s, item \"%s\": unknown Type \"%s\"", m_pDocument, name, type);
  auto button = std::make_unique<CButton>();
  ReadButton(element, name, *button);
  return button;
}

void CGuiLoader::ReadButton(const TiXmlElement* element, const char* name, CButton& button) {
  const char* key = element->Attribute("DictionaryKey");
  const char* text = element->Attribute("Text");
  // DictionaryKey takes precedence over Text when a dictionary is available; without one, Text is
  // used.
  if (key && m_pContext && m_pContext->m_pDictionary) {
    button.m_szText = m_pContext->m_pDictionary->GetPhrase(key);
  } else if (text) {
    button.m_szText = text;
  }
  button.m_pMouseOverObject = ScreenObject(element, "OnMouseOverObject", name);
  button.m_pAdditionalIdleObject = ScreenObject(element, "AdditionalOnIdle", name);
  button.m_pAdditionalOverObject = ScreenObject(element, "AdditionalOnMouseOver", name);
  CSpriteLayoutObj** externs[] = {&button.m_pExternIdle, &button.m_pExternOver, &button.m_pExternPressed};
  const char* externNames[] = {"ExternIdle", "ExternOver", "ExternPressed"};
  for (int i = 0; i < 3; ++i) {
    const TiXmlElement* child = element->FirstChildElement(externNames[i]);
    // Each Extern child names its object in its own Layout, which is resolved through
    // RequireLayout.
    if (child) *externs[i] = new CSpriteLayoutObj("button ext node", ReadLayoutObject(child));
  }
  if (Kestrom::AttributeIs(element, "UseButtonNode", "True")) CButtonNode::Create(button);
  if (const char* textObject = element->Attribute("UseTextObject")) {
    SLayoutObject* object = ScreenObject(element, "UseTextObject", name);
    if (object->m_nKind != SLayoutObject::kText) {
      FATAL("GUI document %s, item \"%s\": UseTextObject \"%s\" is no Text object", m_pDocument, name, textObject);
    }
    button.m_pTextObject = object;
    // A dictionary text with no dictionary available keeps whatever text the button already had.
    const bool phrase = object->m_nTextSource == SLayoutObject::kDictionaryText;
    if (phrase && m_pContext && m_pContext->m_pDictionary) {
      button.m_szText = m_pContext->m_pDictionary->GetPhrase(object->m_szPhraseId.GetText());
    } else if (!phrase) {
      button.m_szText = object->m_szText;
    }
    // The layout object is hidden once its text is taken.
    object->m_bVisible = false;
  }
  button.m_nPressSound = ReadSound(element, "SoundPress", name);
  button.m_nEnterSound = ReadSound(element, "SoundOnEnter", name);
}

SLayoutObject* CGuiLoader::ScreenObject(const TiXmlElement* element, const char* attribute, const char* item) const {
  const char* objectName = element->Attribute(attribute);
  // A missing attribute is no error and gives null.
  if (!objectName) return nullptr;
  SLayoutObject* object = m_pLayout->GetLayout()->Find(objectName);
  if (!object) {
    FATAL("GUI document %s, item \"%s\": no object \"%s\" in layout \"%s\"", m_pDocument, item, objectName,
          m_pLayout->GetNameKey() ? m_pLayout->GetNameKey() : "");
  }
  return object;
}

SLayoutObject* CGuiLoader::ReadLayoutObject(const TiXmlElement* element) const {
  const Kestrom::CResourceLayout2D* layout = RequireLayout(element->Attribute("Layout"));
  const char* objectName = element->Attribute("Object");
  return objectName ? layout->GetLayout()->Find(objectName) : nullptr;
}

int32_t CGuiLoader::ReadTag(const TiXmlElement* element, const char* item) const {
  const char* text = element->Attribute("TagInt");
  if (!text) return 0;
  errno = 0;
  char* end = nullptr;
  const long long tag = std::strtoll(text, &end, 10);
  // Rejects empty text, trailing text, long long overflow and values outside int32: "12" gives 12,
  // while "12x" and "3000000000" are fatal.
  if (end == text || *end != '\0' || errno == ERANGE || tag < INT32_MIN || tag > INT32_MAX) {
    FATAL("GUI document %s, item \"%s\": TagInt \"%s\" is no whole number of 32 bits", m_pDocument, item, text);
  }
  return int32_t(tag);
}

int32_t CGuiLoader::ReadSound(const TiXmlElement* element, const char* attribute, const char* item) const {
  const char* sound = element->Attribute(attribute);
  // -1 means no sound.
  if (!sound) return -1;
  if (!Kestrom::GetSoundOGGResource(m_pResources, sound)) {
    FATAL("GUI document %s, item \"%s\": no SoundOGG resource \"%s\"", m_pDocument, item, sound);
  }
  // The resource is only checked to exist; the id comes from the sound's name.
  return FindEffectSoundId(sound);
}

}  // namespace Pannato
