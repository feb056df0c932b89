/*
 * Checks the per-language table of save-dialog texts. GetSaveMessages returns a reference into one
 * shared table, so tests compare addresses. Unlisted languages share a neighbour's entry, and an
 * index off either end gives the English entry at 1.
 */
#include "Fulcra/Save/SaveMessages.h"

#include <gtest/gtest.h>

TEST(SaveMessages, UnlistedLanguagesRepeatTheirNeighbours) {
  EXPECT_EQ(&GetSaveMessages(0), &GetSaveMessages(1));
  EXPECT_EQ(&GetSaveMessages(4), &GetSaveMessages(3));
  EXPECT_EQ(&GetSaveMessages(6), &GetSaveMessages(5));
  // Language 10 is in range but its overwrite and OK texts are empty.
  EXPECT_STREQ(GetSaveMessages(10).szOverwrite, "");
  EXPECT_STREQ(GetSaveMessages(10).szOk, "");
}

TEST(SaveMessages, TextsOfALanguage) {
  EXPECT_STREQ(GetSaveMessages(9).szOverwrite, "Найдены ранее сохранённые данные.\nПерезаписать?");
  EXPECT_STREQ(GetSaveMessages(5).szOk, "Aceptar");
  EXPECT_STREQ(GetSaveMessages(2).szCorrupted, "Datei ist beschädigt!\nLaden gescheitert!");
  EXPECT_STREQ(GetSaveMessages(1).szSaveFailed, "Save failed!");
  // Every language from 0 to 9 has an unreadable-file text, including those that borrow a
  // neighbour's entry.
  for (int language = 0; language < 10; ++language)
    EXPECT_STRNE(GetSaveMessages(language).szUnreadable, "") << language;
}

TEST(SaveMessages, IndexOutsideTheTableGivesEnglish) {
  EXPECT_EQ(&GetSaveMessages(-1), &GetSaveMessages(1));
  EXPECT_EQ(&GetSaveMessages(int(SaveMessagesByLanguage().size())), &GetSaveMessages(1));
}
