/*
 * Holds the save storage's texts per language, in one table indexed by the engine's language
 * index.
 */
#include "Fulcra/Save/SaveMessages.h"

#include <iterator>

namespace {

// The field order is yes, no, OK, overwrite question, save failed, corrupted, unreadable, the same
// order as SSaveMessages.
const SSaveMessages kEnglish = {"Yes",
                                "No",
                                "OK",
                                "File already exists.\nWould you like to overwrite?",
                                "Save failed!",
                                "Data file is corrupted!\nLoad failed!",
                                "Data file can't be read!\nProgress will not be saved!"};

// Each later table fills the same seven fields in the same order as kEnglish.
const SSaveMessages kGerman = {"Ja",
                               "Nein",
                               "OK",
                               "Datei existiert bereits.\nMöchten Sie diese Daten überschreiben?",
                               "Speichern gescheitert!",
                               "Datei ist beschädigt!\nLaden gescheitert!",
                               "Datei kann nicht gelesen werden!\nFortschritt wird nicht gespeichert!"};

const SSaveMessages kFrench = {"Oui",
                               "Non",
                               "OK",
                               "Le fichier existe déjà.\nLes écraser ?",
                               "Échec de la sauvegarde !",
                               "Le fichier est endommagé !\nÉchec du chargement !",
                               "Le fichier est illisible !\nLa progression ne sera pas sauvegardée !"};

const SSaveMessages kSpanish = {"Sí",
                                "No",
                                "Aceptar",
                                "El archivo ya existe.\n¿Deseas sobrescribirlos?",
                                "¡Error al guardar!",
                                "¡El archivo de datos es erróneo!\n¡Error al cargar!",
                                "¡No se puede leer el archivo de datos!\n¡No se guardará el progreso!"};

const SSaveMessages kItalian = {"Sì",
                                "No",
                                "OK",
                                "File già esistente.\nSovrascriverli?",
                                "Salvataggio fallito!",
                                "Il file dei dati è corrotto!\nCaricamento fallito!",
                                "Impossibile leggere il file dei dati!\nI progressi non verranno salvati!"};

const SSaveMessages kDutch = {"Ja",
                              "Nee",
                              "OK",
                              "Bestand bestaat reeds.\nWil je deze overschrijven?",
                              "Opslaan mislukt!",
                              "Gegevensbestand is beschadigd!\nLaden mislukt!",
                              "Gegevensbestand kan niet worden gelezen!\nVoortgang wordt niet opgeslagen!"};

const SSaveMessages kRussian = {"Да",
                                "Нет",
                                "OK",
                                "Найдены ранее сохранённые данные.\nПерезаписать?",
                                "Не удалось сохранить данные!",
                                "Не удалось загрузить\nповреждённые данные!",
                                "Не удалось прочитать данные!\nПрогресс не будет сохранён!"};

// These are the texts of the "jp" entry, index 10.
const SSaveMessages kEmpty = {"", "", "", "", "", "", ""};

// Canada's French repeats the French, Latin America's Spanish the Spanish; Japanese has none.
const SLanguageSaveMessages kByLanguage[] = {
    {"en", &kEnglish}, {"uk", &kEnglish}, {"de", &kGerman}, {"fr", &kFrench},  {"ca", &kFrench}, {"es", &kSpanish},
    {"la", &kSpanish}, {"it", &kItalian}, {"nl", &kDutch},  {"ru", &kRussian}, {"jp", &kEmpty},
};

}  // namespace

// A span over all 11 entries, index 0 "en" through 10 "jp", in the same order GetSaveMessages
// indexes.
std::span<const SLanguageSaveMessages> SaveMessagesByLanguage() { return kByLanguage; }

// The index is a position in kByLanguage. For example, 4 ("ca") gives the French texts and 6
// ("la") the Spanish; -1 or 11 gives English.
const SSaveMessages& GetSaveMessages(int language) {
  return language >= 0 && language < int(std::size(kByLanguage)) ? *kByLanguage[language].m_pMessages : kEnglish;
}
